#include "ui/IngameLayout.h"

#include "ui/FindWidget.h"
#include "ui/WindowUiScale.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace lanebound {

namespace {
// The template's sizes and places, display units (top of the screen at y = 0, y down).
constexpr float PAUSE = 170.0f;
constexpr float SCORE_Y = 90.0f, SCORE_H = 120.0f;
constexpr float NUMBERS_BOTTOM = 335.0f;
constexpr float NUMBERS_WIDTH = 520.0f;
constexpr glm::vec2 BADGE{150.0f, 96.0f};
// The badge beside the score: from the right edge to its centre.
constexpr float BADGE_BESIDE_X = 660.0f;
constexpr glm::vec2 HIGH_SCORE{380.0f, 130.0f};
constexpr float BARS_TOP = 255.0f;
constexpr glm::vec2 BAR{330.0f, 70.0f};
constexpr float BAR_SPACING = 14.0f;
constexpr glm::vec2 OFFERS{420.0f, 300.0f};
// The offers' own place: this far from the right edge to their right side, this far below the middle.
constexpr float OFFERS_RIGHT = 30.0f, OFFERS_BELOW_MIDDLE = 60.0f;
// The helmet button: its centre from the bottom-right corner, and its ring.
constexpr glm::vec2 HELMET_FROM_CORNER{140.0f, 200.0f};
constexpr float HELMET = 190.0f;
constexpr float HINTS_LEFT = 30.0f, HINTS_WIDTH = 760.0f, HINTS_H = 150.0f, HINTS_FROM_BOTTOM = 110.0f;
constexpr float COUNTDOWN_WIDTH = 900.0f;

engine::Rect Room(float left, float top, glm::vec2 size) { return {left, top, size.x, size.y}; }

// The largest scale up to 1 at which `size` fits in the band (0 when the band is empty).
float FitIn(glm::vec2 size, const engine::Rect& band) {
    if (band.width <= 0.0f || band.height <= 0.0f) return 0.0f;
    return std::min({1.0f, band.width / size.x, band.height / size.y});
}
} // namespace

IngameLayout::Arrangement IngameLayout::Arrange(glm::vec2 canvas, bool helmetShown) {
    const float w = canvas.x, h = canvas.y;
    Arrangement a;
    auto room = [&](const char* name, const engine::Rect& r) { a.rooms.emplace_back(name, r); };
    room("PauseButton", Room(MARGIN, MARGIN, glm::vec2(PAUSE)));

    // Top right: the numbers, as wide as the room beside the pause button allows.
    a.numbersWidth = std::clamp(w - 2.0f * MARGIN - PAUSE - GAP, 0.0f, NUMBERS_WIDTH);
    const float numbersLeft = w - MARGIN - a.numbersWidth;
    room("Numbers", Room(numbersLeft, SCORE_Y - SCORE_H * 0.5f, {a.numbersWidth, NUMBERS_BOTTOM - (SCORE_Y - SCORE_H * 0.5f)}));
    float rightBottom = NUMBERS_BOTTOM;
    a.badgeBesideScore = a.numbersWidth >= NUMBERS_WIDTH && w - BADGE_BESIDE_X - BADGE.x * 0.5f >= MARGIN + PAUSE + GAP;
    if (a.badgeBesideScore) {
        a.multiplier.offset = {-BADGE_BESIDE_X, -SCORE_Y};
        room("Multiplier", Room(w - BADGE_BESIDE_X - BADGE.x * 0.5f, SCORE_Y - BADGE.y * 0.5f, BADGE));
    } else {
        const float top = rightBottom + GAP;
        a.multiplier.offset = {-(MARGIN + BADGE.x * 0.5f), -(top + BADGE.y * 0.5f)};
        room("Multiplier", Room(w - MARGIN - BADGE.x, top, BADGE));
        rightBottom = top + BADGE.y;
    }
    a.highScore.scale = std::min(1.0f, a.numbersWidth / HIGH_SCORE.x);
    const glm::vec2 highScore = HIGH_SCORE * a.highScore.scale;
    const float highTop = rightBottom + GAP;
    a.highScore.offset = {-(MARGIN + highScore.x * 0.5f), -(highTop + highScore.y * 0.5f)};
    room("HighScore", Room(w - MARGIN - highScore.x, highTop, highScore));
    rightBottom = highTop + highScore.y;

    // Top left: the bars in the column beside the numbers.
    const float leftWidth = numbersLeft - GAP - MARGIN;
    a.powerupBars.scale = std::min(1.0f, leftWidth / BAR.x);
    const glm::vec2 bars = glm::vec2(BAR.x, BAR_ROOM * (BAR.y + BAR_SPACING) - BAR_SPACING) * a.powerupBars.scale;
    a.powerupBars.offset = {MARGIN + bars.x * 0.5f, -(BARS_TOP + BAR.y * 0.5f * a.powerupBars.scale)};
    room("PowerupBars", Room(MARGIN, BARS_TOP, bars));
    const float cornersBottom = std::max(rightBottom, BARS_TOP + bars.y) + GAP;

    // Bottom right: the helmet button where its template puts it, the hints beside it; without
    // the button the hints take the middle of the whole width.
    const engine::Rect helmet = Room(w - HELMET_FROM_CORNER.x - HELMET * 0.5f, h - HELMET_FROM_CORNER.y - HELMET * 0.5f, glm::vec2(HELMET));
    if (helmetShown) room("HelmetButton", helmet);
    const float hintsRight = helmetShown ? helmet.x - GAP : w - HINTS_LEFT;
    a.hints.width = std::clamp(hintsRight - HINTS_LEFT, 0.0f, HINTS_WIDTH);
    const float hintsTop = h - HINTS_FROM_BOTTOM - HINTS_H * 0.5f;
    const float hintsLeft = helmetShown ? HINTS_LEFT : (w - a.hints.width) * 0.5f;
    a.hints.offset = {hintsLeft + a.hints.width * 0.5f - w * 0.5f, HINTS_FROM_BOTTOM};
    room("Hints", Room(hintsLeft, hintsTop, {a.hints.width, HINTS_H}));

    // The offers: the whole width above the helmet button (or the hints), or beside the button
    // above the hints.
    const float wideBottom = (helmetShown ? helmet.y : hintsTop) - GAP;
    const engine::Rect wide = engine::Rect::FromMinMax({MARGIN, cornersBottom}, {w - OFFERS_RIGHT, wideBottom});
    const engine::Rect beside = engine::Rect::FromMinMax({MARGIN, cornersBottom}, {hintsRight, hintsTop - GAP});
    const float wideFit = FitIn(OFFERS, wide), besideFit = FitIn(OFFERS, beside);
    const engine::Rect& band = wideFit >= besideFit ? wide : beside;
    a.offers.scale = std::max(wideFit, besideFit);
    const glm::vec2 offers = OFFERS * a.offers.scale;
    // As near their own place (right side, a little under the middle) as the band lets them.
    const float right = std::min(w - OFFERS_RIGHT, band.x + band.width);
    const float centreY = std::clamp(h * 0.5f + OFFERS_BELOW_MIDDLE, band.y + offers.y * 0.5f, band.y + band.height - offers.y * 0.5f);
    a.offers.offset = {right - offers.x * 0.5f - w, -centreY};
    room("Offers", Room(right - offers.x, centreY - offers.y * 0.5f, offers));

    a.countdownWidth = std::min(COUNTDOWN_WIDTH, w - 2.0f * MARGIN);
    return a;
}

namespace {
void Place(const engine::Component& owner, const char* path, engine::UIWidget::Anchor anchor, const IngameLayout::Placement& p,
           bool scaled) {
    auto* widget = FindWidget<engine::UIWidget>(owner, path);
    if (!widget) return;
    widget->anchor = anchor;
    widget->anchorOffset = p.offset;
    if (scaled && widget->transform().LocalScale() != glm::vec3(p.scale, p.scale, 1.0f)) {
        widget->transform().SetLocalScale({p.scale, p.scale, 1.0f});
    }
}

void Widen(const engine::Component& owner, const char* path, float width) {
    if (auto* label = FindWidget<engine::UILabel>(owner, path)) label->width = width;
}
} // namespace

void IngameLayout::LateUpdate() {
    const engine::UIRoot* root = gameObject().GetComponentInParent<engine::UIRoot>();
    if (!root) return;
    const float s = WindowUiScale::Current(world()).hud;
    if (transform().LocalScale() != glm::vec3(s, s, 1.0f)) transform().SetLocalScale({s, s, 1.0f});
    const engine::Transform* helmet = transform().Find("HelmetButton/Body");
    const bool helmetShown = helmet && helmet->gameObject().ActiveInHierarchy();
    const Arrangement a = Arrange(glm::vec2(root->ActiveWidth(), root->ActiveHeight()) / s, helmetShown);
    using Anchor = engine::UIWidget::Anchor;
    for (const char* numbers : {"Score", "Coins", "Meters"}) Widen(*this, numbers, a.numbersWidth);
    // The badge scales itself when the multiplier changes: only its place is set here.
    Place(*this, "Multiplier", Anchor::TopRight, a.multiplier, false);
    Place(*this, "HighScore", Anchor::TopRight, a.highScore, true);
    Place(*this, "PowerupBars", Anchor::TopLeft, a.powerupBars, true);
    Place(*this, "Offers", Anchor::TopRight, a.offers, true);
    Place(*this, "Hints", Anchor::Bottom, a.hints, false);
    Widen(*this, "Hints", a.hints.width);
    Widen(*this, "StartingIn", a.countdownWidth);
}

} // namespace lanebound

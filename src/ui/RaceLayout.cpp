#include "ui/RaceLayout.h"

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
constexpr float CLOCK_Y = 30.0f, CLOCK_H = 120.0f, CLOCK_WIDTH = 520.0f;
// The place row: the pill's right side this far from the right edge, the caption's left side
// this far; its top beside the pause button.
constexpr float PLACE_RIGHT = 35.0f, PLACE_LEFT = 440.0f, PLACE_TOP = 175.0f, PLACE_H = 110.0f;
constexpr float PILL_CENTRE = 120.0f, CAPTION_CENTRE = 330.0f;
// The position bar's column (its centre this far from the left edge) and its height with the
// finish flag and the markers.
constexpr float BAR_X = 70.0f;
constexpr glm::vec2 BAR{60.0f, 1000.0f};
// The energy and the sprint button over it: as wide as each other, their bottoms this far up,
// their centres this much higher at full size.
constexpr float ENERGY_WIDTH = 420.0f, ENERGY_BOTTOM = 75.0f, ENERGY_H = 150.0f;
constexpr float ENERGY_CENTRE = 45.0f, SPRINT_CENTRE = 75.0f;
constexpr float COUNTDOWN_WIDTH = 900.0f;
} // namespace

RaceLayout::Arrangement RaceLayout::Arrange(glm::vec2 canvas) {
    const float w = canvas.x, h = canvas.y;
    Arrangement a;
    auto room = [&](const char* name, float left, float top, glm::vec2 size) { a.rooms.emplace_back(name, engine::Rect{left, top, size.x, size.y}); };
    room("PauseButton", MARGIN, MARGIN, glm::vec2(PAUSE));
    const float besidePause = MARGIN + PAUSE + GAP;
    const float barRight = BAR_X + BAR.x * 0.5f;

    // The clock beside the pause button where it has its whole width there, else under the
    // button right of the bar's column when that is wider; the place row under the clock.
    const float besideRoom = w - MARGIN - besidePause, belowRoom = w - MARGIN - barRight - GAP;
    a.clockBeside = besideRoom >= std::min(CLOCK_WIDTH, belowRoom);
    a.clockTop = a.clockBeside ? CLOCK_Y : besidePause;
    a.clockWidth = std::clamp(a.clockBeside ? besideRoom : belowRoom, 0.0f, CLOCK_WIDTH);
    room("Clock", w - MARGIN - a.clockWidth, a.clockTop, {a.clockWidth, CLOCK_H});

    // The place beside the pause button (under a clock beside it), or below both as wide as the
    // room right of the bar.
    const bool placeBeside = a.clockBeside && w - PLACE_LEFT >= besidePause;
    const float placeTop = placeBeside ? PLACE_TOP : std::max(besidePause, a.clockTop + CLOCK_H + GAP);
    a.placeDrop = placeTop - PLACE_TOP;
    a.placeScale = placeBeside ? 1.0f : std::clamp((w - PLACE_RIGHT - barRight - GAP) / (PLACE_LEFT - PLACE_RIGHT), 0.0f, 1.0f);
    room("Place", w - PLACE_RIGHT - (PLACE_LEFT - PLACE_RIGHT) * a.placeScale, placeTop, glm::vec2(PLACE_LEFT - PLACE_RIGHT, PLACE_H) * a.placeScale);

    // The energy right of the bar's column.
    a.energyScale = std::clamp((w - MARGIN - barRight - GAP) / ENERGY_WIDTH, 0.0f, 1.0f);
    const glm::vec2 energy = glm::vec2(ENERGY_WIDTH, ENERGY_H) * a.energyScale;
    room("Energy", w - MARGIN - energy.x, h - ENERGY_BOTTOM - energy.y, energy);

    // The bar from under the pause button to the bottom margin, as near the middle as it goes.
    const float barTop = besidePause, barBottom = h - MARGIN;
    a.barScale = std::clamp((barBottom - barTop) / BAR.y, 0.0f, 1.0f);
    const glm::vec2 bar = BAR * a.barScale;
    const float barCentre = std::clamp(h * 0.5f, barTop + bar.y * 0.5f, barBottom - bar.y * 0.5f);
    a.barOffset = {BAR_X, h * 0.5f - barCentre};
    room("Progress", BAR_X - bar.x * 0.5f, barCentre - bar.y * 0.5f, bar);

    a.countdownWidth = std::clamp(w - 2.0f * MARGIN, 0.0f, COUNTDOWN_WIDTH);
    return a;
}

namespace {
void Put(const engine::Component& owner, const char* path, glm::vec2 position, float scale) {
    engine::Transform* t = owner.transform().Find(path);
    if (!t) return;
    const glm::vec3 p(position, t->LocalPosition().z);
    if (t->LocalPosition() != p) t->SetLocalPosition(p);
    if (t->LocalScale() != glm::vec3(scale, scale, 1.0f)) t->SetLocalScale({scale, scale, 1.0f});
}

void Anchor(const engine::Component& owner, const char* path, glm::vec2 offset, float scale) {
    auto* widget = FindWidget<engine::UIWidget>(owner, path);
    if (!widget) return;
    widget->anchorOffset = offset;
    if (widget->transform().LocalScale() != glm::vec3(scale, scale, 1.0f)) widget->transform().SetLocalScale({scale, scale, 1.0f});
}
} // namespace

void RaceLayout::LateUpdate() {
    const engine::UIRoot* root = gameObject().GetComponentInParent<engine::UIRoot>();
    if (!root) return;
    const float s = WindowUiScale::Current(world()).hud;
    if (transform().LocalScale() != glm::vec3(s, s, 1.0f)) transform().SetLocalScale({s, s, 1.0f});
    const Arrangement a = Arrange(glm::vec2(root->ActiveWidth(), root->ActiveHeight()) / s);
    if (auto* clock = FindWidget<engine::UILabel>(*this, "TopRight/Clock")) {
        clock->width = a.clockWidth;
        Put(*this, "TopRight/Clock", {-(MARGIN + a.clockWidth * 0.5f), -(a.clockTop + CLOCK_H * 0.5f)}, 1.0f);
    }
    const float r = a.placeScale, placeY = -(PLACE_TOP + a.placeDrop + PLACE_H * 0.5f * r);
    Put(*this, "TopRight/Rank", {-(PLACE_RIGHT + (PILL_CENTRE - PLACE_RIGHT) * r), placeY}, r);
    Put(*this, "TopRight/RankCaption", {-(PLACE_RIGHT + (CAPTION_CENTRE - PLACE_RIGHT) * r), placeY}, r);
    Anchor(*this, "Progress", a.barOffset, a.barScale);
    const float e = a.energyScale, energyX = -(MARGIN + ENERGY_WIDTH * 0.5f * e);
    Anchor(*this, "Energy", {energyX, ENERGY_BOTTOM + ENERGY_CENTRE * e}, e);
    Anchor(*this, "SprintButton", {energyX, ENERGY_BOTTOM + SPRINT_CENTRE * e}, e);
    if (auto* words = FindWidget<engine::UILabel>(*this, "Countdown/StartingIn")) words->width = a.countdownWidth;
}

} // namespace lanebound

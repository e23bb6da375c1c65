// Focus finding, stepping and the ring.
#include "ui/MenuFocus.h"

#include "ui/ControlsPopup.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIScreenController.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITextField.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lanebound {

namespace {
constexpr const char* RING_NAME = "FocusRing";

bool InRun(const std::string& top) { return top == "IngameUI" || top == "MatchIngameUI"; }

// Measured on the canvas, so buttons under differently scaled parents compare by the size they
// appear. A button without a widget counts as 0.
float Area(const engine::UIButton* button) {
    const engine::UIWidget* widget = button->Widget();
    return widget ? widget->CanvasRect().width * widget->CanvasRect().height : 0.0f;
}

glm::vec2 Centre(const engine::UIButton* button) {
    const engine::UIWidget* widget = button->Widget();
    return widget ? widget->CanvasRect().Center() : glm::vec2(0.0f);
}
} // namespace

MenuFocus* MenuFocus::Instance() {
    static engine::InstanceCache<MenuFocus> cache;
    return cache.Get();
}

// Popups are looked at first, so one that opens over a run still gets the focus, while the bare
// in-run displays give null and leave the keys alone.
UIBaseScreen* MenuFocus::Front() const {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return nullptr;
    if (!screens->IsPopupQueueEmpty()) return screens->GetScreenFromCache(screens->GetCurrentPopupName());
    const std::string top = screens->GetTopScreenName();
    return InRun(top) ? nullptr : screens->GetScreenFromCache(top);
}

// Gathered afresh on each call, so a button that was disabled or hidden drops out at once. The
// list is empty when there is no front screen or it is not active.
std::vector<engine::UIButton*> MenuFocus::Candidates() const {
    std::vector<engine::UIButton*> buttons;
    const UIBaseScreen* front = Front();
    if (!front || !front->isActive()) return buttons;
    for (engine::UIButton* button : front->gameObject().GetComponentsInChildren<engine::UIButton>()) {
        const engine::UIWidget* widget = button->Widget();
        if (button->CanClick() && widget && widget->IsShown()) buttons.push_back(button);
    }
    return buttons;
}

// A focus that is still among the candidates is kept, so calling this every frame does not undo a
// step. Otherwise the biggest button takes it, and an empty list clears it.
void MenuFocus::Settle(const std::vector<engine::UIButton*>& candidates) {
    engine::UIButton* focused = _focused.Get();
    if (focused && std::find(candidates.begin(), candidates.end(), focused) != candidates.end()) return;
    // Differences of up to one unit count as equal, so tiny rounding differences in the layout do
    // not decide the choice.
    engine::UIButton* biggest = nullptr;
    for (engine::UIButton* button : candidates) {
        // Equal sizes: the higher one, then the one further left.
        if (!biggest || Area(button) > Area(biggest) + 1.0f ||
            (std::abs(Area(button) - Area(biggest)) <= 1.0f &&
             (Centre(button).y > Centre(biggest).y + 1.0f ||
              (std::abs(Centre(button).y - Centre(biggest).y) <= 1.0f && Centre(button).x < Centre(biggest).x)))) {
            biggest = button;
        }
    }
    Focus(biggest);
}

// The nearest button whose centre lies ahead; one off to the side counts as twice as far.
bool MenuFocus::Move(glm::vec2 direction) {
    const std::vector<engine::UIButton*> candidates = Candidates();
    // The focused button may have vanished since the last frame, so the focus is settled first and
    // the step starts from a button that can be used now.
    Settle(candidates);
    engine::UIButton* from = _focused.Get();
    if (!from) return false;
    const glm::vec2 origin = Centre(from);
    engine::UIButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::UIButton* button : candidates) {
        if (button == from) continue;
        const glm::vec2 offset = Centre(button) - origin;
        const float ahead = glm::dot(offset, direction);
        // Leaves out buttons behind the current one or level with it, so a step up cannot end on a
        // neighbour in the same row.
        if (ahead <= 1.0f) continue;
        // The cross product gives the distance from the line of travel. This and the dot product
        // above are true distances only for a direction of length 1.
        const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Stepping up, a button 200 straight above scores 200, while one 100 above and 60 to the
        // side scores 100 + 120 = 220, so the straight one wins although the other is nearer.
        const float score = ahead + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    if (!best) return false;
    Focus(best);
    return true;
}

// Settles first, so a press works even when nothing had the focus yet. The button is not touched
// after Click, which may change the screen it belongs to.
bool MenuFocus::Press() {
    Settle(Candidates());
    engine::UIButton* button = _focused.Get();
    if (!button) return false;
    button->Click();
    return true;
}

void MenuFocus::Focus(engine::UIButton* button) {
    _focused.Reset(button);
    PlaceRing();
}

// Brings the ring in line with the focus and _ringShown, and may be called at any time. The ring
// is made on first need, and again if its weak reference has come back empty; without a focus it
// is only switched off, not destroyed.
void MenuFocus::PlaceRing() {
    engine::UIButton* button = _focused.Get();
    engine::UISprite* ring = _ring.Get();
    if (!button || !_ringShown) {
        if (ring) ring->gameObject().SetActive(false);
        return;
    }
    if (!ring) {
        engine::GameObject& made = world().CreateGameObject(RING_NAME);
        ring = &made.AddComponent<engine::UISprite>();
        ring->spriteName = RING_SPRITE;
        ring->color = engine::Color::FromBytes(0xFF, 0xD2, 0x3F);
        _ring.Reset(ring);
    }
    // Under the button, so it moves, fades and hides with it, and draws just behind it.
    const engine::UIWidget* widget = button->Widget();
    ring->gameObject().transform().SetParent(&button->transform(), false);
    ring->gameObject().transform().SetLocalPosition(glm::vec3(0.0f));
    // The margin is added on both sides, hence twice in each dimension.
    ring->width = (widget ? widget->width : 0.0f) + 2.0f * RING_MARGIN;
    ring->height = (widget ? widget->height : 0.0f) + 2.0f * RING_MARGIN;
    ring->pivot = widget ? widget->pivot : glm::vec2(0.5f);
    // One below the button's depth, so the ring shows only where it sticks out around the button.
    ring->depth = (widget ? widget->depth : 0) - 1;
    ring->gameObject().SetActive(true);
}

// The order matters: touches may hide the ring, captured keys end the frame early, then the focus
// is settled, and only then do steps and presses act on it. The ring is placed last, with the
// outcome of all of these.
void MenuFocus::Update() {
    const engine::Input* input = world().FindService<engine::Input>();
    if (!input) return;
    const std::vector<engine::UIButton*> candidates = Candidates();
    if (candidates.empty()) {
        // Only the focus is dropped. _ringShown stays as it is, so a player using keys sees the
        // ring at once on the next menu.
        if (_focused.Get()) Focus(nullptr);
        return;
    }
    // A real finger or the mouse hides the ring; the gestures played for keys and buttons do not.
    const bool touched = std::any_of(input->Touches().begin(), input->Touches().end(),
                                     [](const engine::Touch& t) { return t.fingerId < engine::FIRST_GESTURE_FINGER; });
    if (touched || input->GetMouseButtonDown(0)) _ringShown = false;
    // The controls popup is listening, or a text field is typed in: its key is not a step or a press.
    if (ControlsPopup::IsCapturing() || engine::UITextField::HasKeyboard()) {
        // The ring is still placed, because a touch in this same frame may just have hidden it.
        PlaceRing();
        return;
    }
    Settle(candidates);
    struct Step {
        engine::KeyCode key;
        glm::vec2 direction;
    };
    // Up is positive y, matching the canvas centres that Move compares, and each direction has
    // length 1 as Move needs.
    static constexpr Step STEPS[] = {{engine::KeyCode::UpArrow, {0.0f, 1.0f}},
                                     {engine::KeyCode::DownArrow, {0.0f, -1.0f}},
                                     {engine::KeyCode::LeftArrow, {-1.0f, 0.0f}},
                                     {engine::KeyCode::RightArrow, {1.0f, 0.0f}}};
    for (const Step& step : STEPS) {
        if (!input->GetKeyDown(step.key)) continue;
        // The first press shows where the focus is; later ones move it.
        if (_ringShown) Move(step.direction);
        _ringShown = true;
    }
    if (input->GetKeyDown(engine::KeyCode::Return)) {
        // Unlike the arrows, Return acts on its first press even while the ring is hidden, on the
        // button that Settle has chosen.
        _ringShown = true;
        Press();
    }
    // Needed even when the focus did not move, since the first arrow press changes only
    // _ringShown.
    PlaceRing();
}

// The ring is an object of its own in the world, not part of this component's object, so it has to
// be removed by hand.
void MenuFocus::OnDestroy() {
    if (engine::UISprite* ring = _ring.Get()) world().Destroy(ring->gameObject());
}

} // namespace lanebound

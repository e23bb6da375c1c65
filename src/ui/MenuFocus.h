// Menus for the keyboard and the gamepad: the arrow keys (a d-pad) move a visible focus between
// the buttons of the screen or popup in front, Return (a gamepad's A) presses the focused one.
// The focus starts on the biggest button (the screen's main action) and shows as a ring behind it
// from the first arrow press on; a touch or a click hides the ring again. During a run, with no
// popup up, the arrows steer the runner and the focus is left alone.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class GameObject;
class UIButton;
class UISprite;
} // namespace engine

namespace lanebound {

class UIBaseScreen;

class MenuFocus : public engine::Component {
public:
    static constexpr const char* RING_SPRITE = "roundedFocus";
    // How far the ring shows around the button, in canvas units.
    static constexpr float RING_MARGIN = 16.0f;

    // The scene's focus, or nullptr.
    static MenuFocus* Instance();

    void Update() override;
    void OnDestroy() override;

    // The buttons of the front screen or popup that can take presses now, or none during a run.
    std::vector<engine::UIButton*> Candidates() const;
    // The focused button (nullptr when none).
    engine::UIButton* Focused() const { return _focused.Get(); }
    // Moves the focus one step in the direction (screen axes, y up); false when no button lies that way.
    bool Move(glm::vec2 direction);
    // Presses the focused button; false when there is none.
    bool Press();
    bool RingShown() const { return _ringShown; }

private:
    // The screen or popup that takes input now (head popup, else top screen), or nullptr.
    UIBaseScreen* Front() const;
    // Keeps the focus on a candidate: the biggest one when it has none.
    void Settle(const std::vector<engine::UIButton*>& candidates);
    void Focus(engine::UIButton* button);
    void PlaceRing();

    engine::WeakRef<engine::UIButton> _focused;
    engine::WeakRef<engine::UISprite> _ring;
    bool _ringShown = false;
};

} // namespace lanebound

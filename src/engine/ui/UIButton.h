// A button: the widget on its object gives the touch rectangle. A press inside it and a release
// inside it, with the button interactable throughout, raise OnClick once; a release outside, a
// cancel or a drag that a scroll view takes over raises nothing.
//   touch down inside        pressed = true, OnPress(true)
//   touch up inside          pressed = false, OnPress(false), OnClick
//   touch up outside         pressed = false, OnPress(false)
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

class UIWidget;

class UIButton : public Component {
public:
    // A button that is not interactable takes touches (nothing below it is pressed) but never clicks.
    bool interactable = true;

    Event<UIButton&> OnClick;
    Event<UIButton&, bool> OnPress;

    bool IsPressed() const { return _pressed; }
    // Whether presses can click it now: interactable, enabled and on an active object.
    bool CanClick() const { return interactable && IsActiveAndEnabled(); }
    // The widget whose rectangle the button uses, or nullptr.
    UIWidget* Widget() const;

    // Raises OnClick as if clicked (keyboard or tests).
    void Click();
    // Heard by every click of every button, before its own OnClick (the game's click sound).
    static Event<UIButton&>& OnAnyClick();
    // This button makes no click sound (its own click is a sound of its own, or it is silent).
    bool silent = false;

    // Called by UIInput.
    void SetPressed(bool pressed);

    void Awake() override;
    void OnDisable() override;

private:
    bool _pressed = false;
};

} // namespace engine

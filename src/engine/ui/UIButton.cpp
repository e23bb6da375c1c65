// Button press state and clicks.
#include "engine/ui/UIButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIWidget* UIButton::Widget() const { return gameObject().GetComponent<UIWidget>(); }

void UIButton::Click() {
    // Checked at the moment of the click, so a button that was disabled after it was pressed
    // raises neither event.
    if (!CanClick()) return;
    OnAnyClick().Invoke(*this);
    OnClick.Invoke(*this);
}

Event<UIButton&>& UIButton::OnAnyClick() {
    static Event<UIButton&> event;
    return event;
}

void UIButton::SetPressed(bool pressed) {
    // Raises OnPress on real changes only, so OnDisable and a later release cannot both report the
    // end of one press.
    if (_pressed == pressed) return;
    _pressed = pressed;
    OnPress.Invoke(*this, pressed);
}

void UIButton::Awake() {
    if (UIWidget* widget = Widget()) widget->raycastTarget = true;
}

void UIButton::OnDisable() { SetPressed(false); }

} // namespace engine

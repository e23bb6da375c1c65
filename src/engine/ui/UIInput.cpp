// Pointer routing: presses, clicks and drags handed to scroll views.
#include "engine/ui/UIInput.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine {

UIInput::UIInput(Engine& engine) : _engine(engine) { _engine.AddFrameListener(FramePhase::Input, this); }

UIInput::~UIInput() { _engine.RemoveFrameListener(this); }

UIWidget* UIInput::HitTest(const glm::vec2& screen) const {
    const UISystem* system = _engine.world().FindService<UISystem>();
    return system ? system->HitTest(screen) : nullptr;
}

UIInput::Pointer* UIInput::Find(int id) {
    auto it = std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return it == _pointers.end() ? nullptr : &*it;
}

bool UIInput::IsPointerHeld(int id) const {
    return std::any_of(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
}

bool UIInput::ProcessPointer(int id, Phase phase, const glm::vec2& screen) {
    Pointer* held = Find(id);
    switch (phase) {
    case Phase::Began: {
        // A second Began for the same pointer means its end was lost: drop the old press quietly.
        if (held) Release(*held, screen, true);
        UIWidget* widget = HitTest(screen);
        // A press that misses the widgets is not recorded, so its later moves and its end return
        // false as well and stay with the game.
        if (!widget) return false;
        Pointer p{id, screen, screen, widget, nullptr, nullptr, false};
        UIButton* button = widget->gameObject().GetComponentInParent<UIButton>();
        // A button that cannot click is not stored, yet the pointer is still recorded below: the
        // touch is taken and may still become a scroll drag.
        if (button && button->CanClick()) {
            p.button.Reset(button);
            button->SetPressed(true);
        }
        p.scrollView.Reset(widget->gameObject().GetComponentInParent<UIScrollView>());
        _pointers.push_back(p);
        return true;
    }
    case Phase::Moved:
    case Phase::Stationary: {
        if (!held) return false;
        const float threshold = id == MOUSE_ID ? mouseDragThreshold : touchDragThreshold;
        UIScrollView* scroll = held->scrollView.Get();
        if (!held->dragging && scroll && glm::distance(screen, held->start) > threshold) {
            // The scroll view takes the pointer: the press under it will not click.
            held->dragging = true;
            if (UIButton* button = held->button.Get()) button->SetPressed(false);
            held->button.Reset();
            scroll->BeginDrag();
            // last has followed the moves below the threshold, so it goes back to the start and
            // the first delta covers the whole travel. A finger going from y 100 to 130 and then
            // 150 passes the 40-pixel threshold at 150, and the view receives 50, not 20.
            held->last = held->start;
        }
        // If the scroll view is gone, the pointer stays held and its moves are still taken, but
        // nothing scrolls.
        if (held->dragging && scroll) scroll->DragByScreenDelta(screen - held->last);
        held->last = screen;
        return true;
    }
    case Phase::Ended:
    case Phase::Canceled:
        if (!held) return false;
        Release(*held, screen, phase == Phase::Canceled);
        return true;
    }
    return false;
}

void UIInput::Release(Pointer& pointer, const glm::vec2& screen, bool cancelled) {
    // Copied because the reference points into _pointers and the erase below invalidates it.
    // Erasing comes before the callbacks, so listeners already see this pointer as no longer held.
    const Pointer p = pointer;
    std::erase_if(_pointers, [&](const Pointer& q) { return q.id == p.id; });
    if (p.dragging) {
        if (UIScrollView* scroll = p.scrollView.Get()) scroll->EndDrag();
        // The press was given up when the drag began, so a drag never ends in a click.
        return;
    }
    UIButton* button = p.button.Get();
    if (!button) return;
    // Comes before both the cancel check and the click, so listeners hear OnPress(false) on every
    // way out, and ahead of OnClick.
    button->SetPressed(false);
    if (cancelled) return;
    // Released over the same button (or one of its children) while it can still click.
    UIWidget* under = HitTest(screen);
    if (under && under->gameObject().GetComponentInParent<UIButton>() == button) button->Click();
}

void UIInput::ReadInput() {
    const Input* input = _engine.world().FindService<Input>();
    if (!input) return;
    for (const Touch& touch : input->Touches()) {
        // Ids from this value up are not routed to widgets.
        if (touch.fingerId >= FIRST_GESTURE_FINGER) continue;
        switch (touch.phase) {
        case TouchPhase::Began: ProcessPointer(touch.fingerId, Phase::Began, touch.position); break;
        case TouchPhase::Moved: ProcessPointer(touch.fingerId, Phase::Moved, touch.position); break;
        // A resting finger has no new position to pass on, and its pointer stays held without an
        // event.
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended: ProcessPointer(touch.fingerId, Phase::Ended, touch.position); break;
        case TouchPhase::Canceled: ProcessPointer(touch.fingerId, Phase::Canceled, touch.position); break;
        }
    }
    const glm::vec2 mouse = input->MousePosition();
    if (input->GetMouseButtonDown(0)) {
        ProcessPointer(MOUSE_ID, Phase::Began, mouse);
    } else if (input->GetMouseButtonUp(0)) {
        ProcessPointer(MOUSE_ID, Phase::Ended, mouse);
    } else if (input->GetMouseButton(0)) {
        // Sent on each frame the button is down, even if the mouse rests; the drag delta is then
        // zero.
        ProcessPointer(MOUSE_ID, Phase::Moved, mouse);
    }
}

void UIInput::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Input) ReadInput();
}

} // namespace engine

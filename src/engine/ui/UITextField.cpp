/*
 * Edits a line of UTF-8 text from each frame's typed characters and mirrors it into a label. A
 * static owner pointer shared by all fields lets one field at a time hold the keyboard: Focus
 * takes it from the previous owner, and Blur gives it up and records the frame. Update reads keys
 * only while focused, sends edits through SetText so the length limit holds, and ends typing
 * before it raises submit or cancel. Show rebuilds the label's text after each change and on each
 * ordinary update, which also drives the caret.
 */
#include "engine/ui/UITextField.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <cmath>

namespace engine {

namespace {
constexpr float CARET_BLINK_SECONDS = 0.5f;

// UTF-8 bytes after the first of a character have the top bits 10. In the two bytes C3 A9, A9
// masks to 80 and continues, while C3 masks to C0 and starts a character.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

int UITextField::Length(const std::string& utf8) {
    int count = 0;
    for (const char c : utf8) count += Continuation(c) ? 0 : 1;
    return count;
}

// Steps back over continuation bytes, then drops the lead byte as well, so a character is never
// cut in half. A one-byte letter followed by a two-byte one goes from 3 bytes to 1; empty text
// stays empty.
std::string UITextField::WithoutLast(const std::string& utf8) {
    std::size_t end = utf8.size();
    while (end > 0 && Continuation(utf8[end - 1])) --end;
    return utf8.substr(0, end > 0 ? end - 1 : 0);
}

bool UITextField::HasKeyboard() { return _keyboardOwner != nullptr || Time::FrameCount() == _releasedFrame; }

void UITextField::Awake() {
    if (!label) {
        if (Transform* child = transform().Find("Label")) label = child->gameObject().GetComponent<UILabel>();
    }
    if (auto* button = gameObject().GetComponent<UIButton>()) {
        _clickHandle = button->OnClick.Subscribe([this](UIButton&) { Focus(); });
    }
    Show();
}

void UITextField::SetText(const std::string& text) {
    _text.clear();
    std::size_t i = 0;
    int count = 0;
    // Whole characters only, up to the limit.
    while (i < text.size() && (maxLength <= 0 || count < maxLength)) {
        std::size_t next = i + 1;
        while (next < text.size() && Continuation(text[next])) ++next;
        _text.append(text, i, next - i);
        i = next;
        ++count;
    }
    Show();
}

void UITextField::Focus() {
    // The old owner must blur first: its Blur switches text input off, and the call further down
    // switches it on again for this field.
    if (_keyboardOwner && _keyboardOwner != this) _keyboardOwner->Blur();
    _focused = true;
    _focusFrame = Time::FrameCount();
    _keyboardOwner = this;
    if (Input* input = world().FindService<Input>()) input->SetTextInputWanted(true);
    Show();
}

void UITextField::Blur() {
    if (!_focused) return;
    _focused = false;
    if (_keyboardOwner == this) {
        _keyboardOwner = nullptr;
        _releasedFrame = Time::FrameCount();
        if (Input* input = world().FindService<Input>()) input->SetTextInputWanted(false);
    }
    Show();
}

void UITextField::OnDisable() { Blur(); }

void UITextField::OnDestroy() {
    // The static pointer outlives the field, so it must not keep pointing at a destroyed one.
    if (_keyboardOwner == this) _keyboardOwner = nullptr;
}

void UITextField::Update() {
    if (_focused && Time::FrameCount() != _focusFrame) {
        if (const Input* input = world().FindService<Input>()) {
            std::string typed = _text + input->TextTyped();
            // Backspace applies after the frame's typed characters, so it removes the newest of
            // them first.
            if (input->GetKeyDown(KeyCode::Backspace)) typed = WithoutLast(typed);
            if (typed != _text) SetText(typed);
            if (input->GetKeyDown(KeyCode::Return)) {
                // Blur comes before the event so that a listener may call Focus() again and keep
                // the keyboard.
                Blur();
                OnSubmit.Invoke(_text);
                return;
            }
            if (input->GetKeyDown(KeyCode::Escape)) {
                Blur();
                OnCancel.Invoke();
                return;
            }
        }
    }
    Show();
}

void UITextField::Show() {
    if (!label) return;
    std::string shown = _text;
    if (_focused) {
        // The caret blinks in real time, so it shows while the game stands still too.
        const bool caretOn = std::fmod(Time::RealTime(), 2.0f * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS;
        shown += caretOn ? "|" : " ";
    } else if (_text.empty()) {
        shown = placeholder;
    }
    if (label->text != shown) label->text = shown;
}

} // namespace engine

// A one-line text entry box: the label under it shows the text being typed with a caret. A click
// on the field (a button on its object) or Focus() gives it the keyboard: the characters typed
// are added (up to maxLength characters, 0 for no limit), Backspace takes the last one away,
// Return submits and Escape cancels; either ends the typing. While it has the keyboard, the
// screens leave Return, Escape and the arrows to it (HasKeyboard()).
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

class Input;
class UILabel;

class UITextField : public Component {
public:
    // Shows the text; a child named "Label" when not set.
    UILabel* label = nullptr;
    int maxLength = 0;
    // Shown while the field is empty and not focused.
    std::string placeholder;

    Event<const std::string&> OnSubmit;
    Event<> OnCancel;

    const std::string& Text() const { return _text; }
    // Replaces the text (cut to maxLength).
    void SetText(const std::string& text);
    // Gives the field the keyboard / takes it away.
    void Focus();
    void Blur();
    bool IsFocused() const { return _focused; }
    // Some field has the keyboard now, or gave it up this frame (its Return or Escape is spent).
    static bool HasKeyboard();

    // Characters (not bytes) in UTF-8 text.
    static int Length(const std::string& utf8);
    // The text without its last character.
    static std::string WithoutLast(const std::string& utf8);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show();

    std::string _text;
    bool _focused = false;
    // The keys of the frame that gave the field the keyboard were meant for something else.
    int _focusFrame = -1;
    inline static int _releasedFrame = -1;
    EventHandle _clickHandle = 0;
    inline static UITextField* _keyboardOwner = nullptr;
};

} // namespace engine

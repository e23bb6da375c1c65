// The text field typed into through the Input service: characters (whole UTF-8 ones) up to its
// limit, Backspace, Return submits, Escape cancels, and the keyboard is the field's meanwhile.
#include "engine/input/Input.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITextField.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using namespace engine;

// Holds a focusable field of at most five characters with a child label, and records what it
// submits and how often it is cancelled.
class UITextFieldTest : public testing_support::EngineFixture {
protected:
    UITextFieldTest() {
        GameObject& rootObject = world().CreateGameObject("UIRoot");
        rootObject.AddComponent<UIRoot>();
        GameObject& o = world().CreateGameObject("Name", &rootObject.transform());
        GameObject& text = world().CreateGameObject("Label", &o.transform());
        label = &text.AddComponent<UILabel>();
        field = &o.AddComponent<UITextField>();
        field->maxLength = 5;
        field->placeholder = "Type";
        field->OnSubmit.Subscribe([this](const std::string& name) { submitted.push_back(name); });
        field->OnCancel.Subscribe([this] { ++cancels; });
        Frames(1);
    }
    Input& input() { return world().Get<Input>(); }
    // Injected text reaches the field only when a frame runs.
    void Type(const std::string& text) {
        input().InjectText(text);
        Frames(1);
    }
    void Press(KeyCode key) {
        input().InjectKey(key, true);
        input().InjectKey(key, false);
        Frames(2);
    }
    // The label without its blinking caret.
    std::string Shown() const {
        // Takes off one trailing bar or space, so the result does not depend on which half of the
        // blink the frame fell in.
        std::string shown = label->text;
        if (!shown.empty() && (shown.back() == '|' || shown.back() == ' ')) shown.pop_back();
        return shown;
    }

    UILabel* label = nullptr;
    UITextField* field = nullptr;
    std::vector<std::string> submitted;
    int cancels = 0;
};

TEST_F(UITextFieldTest, TypingAddsWholeCharactersUpToTheLimitAndBackspaceTakesOneAway) {
    EXPECT_EQ(label->text, "Type");
    // This text is dropped, not held back: after the focus the field reads Zoë, without ab in
    // front.
    Type("ab");
    EXPECT_EQ(field->Text(), "") << "nothing is typed into a field without the keyboard";
    field->Focus();
    EXPECT_TRUE(input().TextInputWanted());
    Frames(1);
    Type("Zoë");
    EXPECT_EQ(field->Text(), "Zoë");
    EXPECT_EQ(Shown(), "Zoë");
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->Text(), "Zo") << "the two bytes of ë go together";
    // Zo leaves room for three more characters, so é, 🙂 and x fit while y and z are cut. The limit
    // counts characters, not bytes.
    Type("é🙂xyz");
    EXPECT_EQ(field->Text(), "Zoé🙂x");
    EXPECT_EQ(UITextField::Length(field->Text()), 5);
    // Two presses more than there are characters, so Backspace also meets an empty field.
    for (int i = 0; i < 7; ++i) Press(KeyCode::Backspace);
    EXPECT_EQ(field->Text(), "");
}

TEST_F(UITextFieldTest, ReturnSubmitsEscapeCancelsAndEitherGivesTheKeyboardBack) {
    struct Case {
        KeyCode key;
        std::vector<std::string> submitted;
        int cancels;
    };
    const Case cases[] = {{KeyCode::Return, {"Max"}, 0}, {KeyCode::Escape, {}, 1}};
    for (const Case& c : cases) {
        submitted.clear();
        cancels = 0;
        field->SetText("");
        field->Focus();
        EXPECT_TRUE(UITextField::HasKeyboard());
        Frames(1);
        Type("Max");
        // Injected by hand because Press runs two frames, and the keyboard would already be
        // released by the check below.
        input().InjectKey(c.key, true);
        input().InjectKey(c.key, false);
        Frames(1);
        EXPECT_EQ(submitted, c.submitted);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_FALSE(field->IsFocused());
        // Focus ends at once, but the keyboard stays claimed for the rest of the frame, so other
        // code that asks does not act on the same Return or Escape. The next frame releases it.
        EXPECT_TRUE(UITextField::HasKeyboard()) << "the frame's key was the field's";
        Frames(1);
        EXPECT_FALSE(UITextField::HasKeyboard());
        EXPECT_FALSE(input().TextInputWanted());
    }
}

// A button pressed with Return that opens the field, within the frame.
class OpenOnReturn : public Component {
public:
    // Must be set before a Return arrives, since Update uses it unchecked.
    UITextField* field = nullptr;
    void Update() override {
        if (world().Get<Input>().GetKeyDown(KeyCode::Return)) field->Focus();
    }
};

TEST_F(UITextFieldTest, TheKeysOfTheFrameThatFocusedTheFieldAreNotItsOwn) {
    GameObject& o = world().CreateGameObject("Opener");
    o.AddComponent<OpenOnReturn>().field = field;
    // Runs the opener once before the key arrives.
    Frames(1);
    input().InjectKey(KeyCode::Return, true);
    input().InjectKey(KeyCode::Return, false);
    // In the first frame the opener sees Return and focuses the field, which must not take that
    // same key as a submit. The second frame shows that it does not arrive late either.
    Frames(2);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(submitted.empty());
}

} // namespace

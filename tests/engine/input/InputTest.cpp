// Input service on real frames: queued injection, touch phases, scripted gestures, keys.
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

#include <vector>

using namespace engine;

namespace {

// Tests queue events with the Inject calls and then step with Frames; what the service reports
// changes when a frame starts, not when an event is injected.
class InputTest : public testing_support::EngineFixture {
protected:
    Input& input() { return world().Get<Input>(); }
};

TEST_F(InputTest, TouchPhasesFollowTheFrames) {
    input().InjectTouch(3, TouchPhase::Began, {100, 200});
    EXPECT_EQ(input().TouchCount(), 0); // fixed until the next frame starts
    Frames(1);
    ASSERT_EQ(input().TouchCount(), 1);
    // The finger's id and its index are separate things: finger 3 is the only touch, so it sits at
    // index 0.
    EXPECT_EQ(input().GetTouch(0).fingerId, 3);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    // No event was injected for this frame. A finger that is still down turns Stationary by
    // itself.
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);

    input().InjectTouch(3, TouchPhase::Moved, {110, 230});
    // Two moves before one frame collapse into a single Moved. The position is the last one, and
    // the delta is measured from the previous frame: (120, 260) - (100, 200) = (20, 60).
    input().InjectTouch(3, TouchPhase::Moved, {120, 260});
    Frames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().GetTouch(0).position, glm::vec2(120, 260));
    EXPECT_EQ(input().GetTouch(0).deltaPosition, glm::vec2(20, 60));
    Frames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input().GetTouch(0).deltaPosition, glm::vec2(0, 0));

    input().InjectTouch(3, TouchPhase::Ended, {120, 260});
    Frames(1);
    // An ended touch is still listed for one frame, so that game code can see the phase, and is
    // gone in the next.
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(input().TouchCount(), 0);
    // An index past the end gives a touch with finger id -1 instead of failing.
    EXPECT_EQ(input().GetTouch(0).fingerId, -1);
}

TEST_F(InputTest, ATouchThatBeginsAndEndsBetweenTwoFramesIsStillSeenBeginning) {
    input().InjectTouch(0, TouchPhase::Began, {50, 50});
    // Unlike the moves above, these two events are not merged. The end is held back for a frame;
    // otherwise code that looks for Began would miss a quick tap.
    input().InjectTouch(0, TouchPhase::Ended, {50, 50});
    Frames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(InputTest, InjectedSwipeRunsBeganMovesEndedOverItsFrames) {
    input().InjectSwipe({270, 300}, {270, 600}, 3);
    std::vector<TouchPhase> phases;
    glm::vec2 travelled(0.0f);
    // Three move steps give five frames with a touch: Began, three Moved and Ended. The sixth pass
    // finds no touch and leaves the loop.
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        if (input().TouchCount() == 0) break;
        phases.push_back(input().GetTouch(0).phase);
        travelled += input().GetTouch(0).deltaPosition;
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Moved, TouchPhase::Ended}));
    // The deltas of all frames add up to the full path, 600 - 300 = 300 upwards in y, so no part
    // of the swipe is lost or counted twice.
    EXPECT_EQ(travelled, glm::vec2(0, 300));
    EXPECT_FALSE(input().Pending());
}

TEST_F(InputTest, InjectedTapIsBeganThenEnded) {
    // The point is the centre of the null platform's 540 by 960 screen.
    input().InjectTap({270, 480});
    Frames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input().GetTouch(0).position, glm::vec2(270, 480));
}

TEST_F(InputTest, KeyPressedAndReleasedBetweenFramesShowsDownThenUp) {
    input().InjectKey(KeyCode::Escape, true);
    // The release waits for the second frame, as with touches, so the key is seen held for one
    // whole frame before it goes up.
    input().InjectKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input().GetKey(KeyCode::Escape));
    EXPECT_FALSE(input().GetKeyUp(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(input().GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(input().GetKey(KeyCode::Escape));
    EXPECT_TRUE(input().GetKeyUp(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(input().GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, NullPlatformScreenIsPortrait) {
    EXPECT_EQ(input().ScreenWidth(), 540);
    EXPECT_EQ(input().ScreenHeight(), 960);
    EXPECT_FLOAT_EQ(input().Dpi(), 160.0f);
}

} // namespace

TEST_F(InputTest, ControlPressesAndGamepadLossesLastOneFrame) {
    input().InjectControlPress(InputDevice::Keyboard, "W");
    input().InjectControlPress(InputDevice::Gamepad, "a");
    input().InjectGamepadConnection(true);
    // The second connection is counted as a second gamepad, so the single loss below leaves one
    // connected. The disconnect flag rises even though a gamepad remains.
    input().InjectGamepadConnection(true);
    EXPECT_TRUE(input().ControlsPressed().empty());
    Frames(1);
    ASSERT_EQ(input().ControlsPressed().size(), 2u);
    EXPECT_EQ(input().ControlsPressed()[0].name, "W");
    EXPECT_EQ(input().ControlsPressed()[1].device, InputDevice::Gamepad);
    EXPECT_EQ(input().GamepadCount(), 2);
    EXPECT_FALSE(input().GamepadDisconnected());
    input().InjectGamepadConnection(false);
    Frames(1);
    EXPECT_TRUE(input().ControlsPressed().empty());
    EXPECT_TRUE(input().GamepadDisconnected());
    EXPECT_EQ(input().GamepadCount(), 1);
    Frames(1);
    EXPECT_FALSE(input().GamepadDisconnected());
}

// Who holds a control: names compare without case and any of an action's names counts.
TEST(InputBindingsTest, HoldersSplittingAndTheStoredForm) {
    InputBindings bindings;
    // InputAction::Count as the holder means that no action holds the control. Bindings are
    // separate for each device: "W" belongs to SwipeUp on the keyboard but to nothing on the
    // gamepad.
    const struct {
        InputDevice device;
        const char* control;
        InputAction holder;
    } cases[] = {
        {InputDevice::Keyboard, "left", InputAction::SwipeLeft}, {InputDevice::Keyboard, "W", InputAction::SwipeUp},
        {InputDevice::Keyboard, "escape", InputAction::Back},    {InputDevice::Keyboard, "J", InputAction::Count},
        {InputDevice::Gamepad, "back", InputAction::Back},       {InputDevice::Gamepad, "A", InputAction::DoubleTap},
        {InputDevice::Gamepad, "W", InputAction::Count},
    };
    for (const auto& c : cases) EXPECT_EQ(bindings.Holder(c.device, c.control), c.holder) << c.control;
    // Blanks around names are trimmed and empty entries dropped, so the three pieces between the
    // commas give two names.
    EXPECT_EQ(InputBindings::Split(" Up , ,W "), (std::vector<std::string>{"Up", "W"}));
    EXPECT_EQ(InputBindings::Join({"Up", "", "W"}), "Up,W");
    // The key is compared as exact text because values saved under one key are not found under
    // another.
    EXPECT_EQ(InputBindings::SettingsKey(InputAction::Back, InputDevice::Gamepad), "Desktop_Pad_Back");
}

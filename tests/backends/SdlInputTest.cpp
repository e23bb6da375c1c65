// SDL input into the engine: keys and gamepad controls become touch gestures the game's
// recogniser accepts, one gesture per press, through the same Input the mouse and fingers use.
#include "backends/sdl_gl/KeyGestures.h"
#include "backends/sdl_gl/SdlInput.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/SwipeReader.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace {

using engine::TouchPhase;
using engine::desktop::KeyGestures;

struct Seen {
    int began = 0, moved = 0, ended = 0, frames = 0;
    glm::vec2 start{0.0f}, end{0.0f};
};

SDL_Event Key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Pad(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

class KeyGesturesTest : public testing_support::EngineFixture {
protected:
    KeyGesturesTest() {
        engine::desktop::DesktopOptions options;
        translator.SetBindings(options.bindings);
        translator.SetPadBindings(options.padBindings);
        // The recogniser measures in the world in front of the main camera, as in a run.
        engine::GameObject& cam = world().CreateGameObject("Main Camera");
        cam.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cam.AddComponent<engine::Camera>();
    }
    engine::Input& input() { return world().Get<engine::Input>(); }

    // Runs frames as the desktop platform does (events, then gestures, then the frame) and
    // records what the synthetic finger did.
    Seen Run(int frames) {
        Seen seen;
        for (int i = 0; i < frames; ++i) {
            translator.EndEvents(input());
            Frames(1);
            for (const engine::Touch& t : input().Touches()) {
                if (t.fingerId != KeyGestures::FINGER_ID) continue;
                ++seen.frames;
                if (t.phase == TouchPhase::Began) {
                    ++seen.began;
                    seen.start = t.position;
                }
                if (t.phase == TouchPhase::Moved) ++seen.moved;
                if (t.phase == TouchPhase::Ended) {
                    ++seen.ended;
                    seen.end = t.position;
                }
            }
        }
        return seen;
    }

    engine::desktop::SdlInput translator;
};

TEST_F(KeyGesturesTest, EachBoundKeyGivesExactlyOneSwipeTheRecogniserAccepts) {
    const struct {
        SDL_Keycode key;
        lanebound::SwipeDir direction;
    } cases[] = {{SDLK_LEFT, lanebound::SwipeDir::Left}, {SDLK_d, lanebound::SwipeDir::Right},
                 {SDLK_UP, lanebound::SwipeDir::Up},     {SDLK_s, lanebound::SwipeDir::Down}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // A press, the auto-repeat of a held key, and the release: one gesture.
        translator.Handle(Key(c.key, true), input());
        translator.Handle(Key(c.key, true, true), input());
        translator.Handle(Key(c.key, true, true), input());
        translator.Handle(Key(c.key, false), input());
        const Seen seen = Run(12);
        EXPECT_EQ(seen.began, 1);
        EXPECT_EQ(seen.moved, KeyGestures::SWIPE_MOVE_FRAMES);
        EXPECT_EQ(seen.ended, 1);
        EXPECT_EQ(seen.frames, KeyGestures::SWIPE_MOVE_FRAMES + 2);
        EXPECT_EQ(lanebound::SwipeReader::DirectionOf(glm::vec3(seen.end - seen.start, 0.0f)), c.direction);
        // Long enough in the world, measured as the game does: two units in front of the camera.
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 a = camera->ScreenToWorldPoint({seen.start, 2.0f});
        const glm::vec3 b = camera->ScreenToWorldPoint({seen.end, 2.0f});
        EXPECT_GT(glm::length(b - a), lanebound::SwipeInfo{}.distanceMin * 3.0f);
        EXPECT_FALSE(translator.Gestures().Busy());
    }
}

TEST_F(KeyGesturesTest, QuickPressesPlayOneAfterAnotherWithoutOverlapping) {
    translator.Handle(Key(SDLK_LEFT, true), input());
    translator.Handle(Key(SDLK_LEFT, false), input());
    translator.Handle(Key(SDLK_RIGHT, true), input());
    translator.Handle(Key(SDLK_RIGHT, false), input());
    const Seen seen = Run(20);
    EXPECT_EQ(seen.began, 2);
    EXPECT_EQ(seen.ended, 2);
    EXPECT_EQ(seen.frames, 2 * (KeyGestures::SWIPE_MOVE_FRAMES + 2));
}

TEST_F(KeyGesturesTest, DoubleTapIsTwoTapsWithinTheDoubleTapTime) {
    translator.Handle(Pad(SDL_CONTROLLER_BUTTON_A), input());
    const Seen seen = Run(10);
    EXPECT_EQ(seen.began, 2);
    EXPECT_EQ(seen.ended, 2);
    EXPECT_EQ(seen.moved, 0);
    // Began, Ended, Began, Ended on consecutive frames: well inside the game's double-tap window.
    EXPECT_EQ(seen.frames, 4);
    EXPECT_LT(4.0f / 60.0f, lanebound::SwipeInfo{}.doubleTapDuration);
}

TEST_F(KeyGesturesTest, GamepadPadSwipesAndStartPausesAsTheKeyP) {
    translator.Handle(Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), input());
    translator.Handle(Pad(SDL_CONTROLLER_BUTTON_START), input());
    translator.EndEvents(input());
    Frames(1);
    EXPECT_TRUE(input().GetKeyDown(engine::KeyCode::P));
    // The d-pad is the menus' arrow keys too.
    EXPECT_TRUE(input().GetKeyDown(engine::KeyCode::UpArrow));
    const Seen seen = Run(8);
    EXPECT_EQ(seen.ended, 1);
    EXPECT_EQ(lanebound::SwipeReader::DirectionOf(glm::vec3(seen.end - seen.start, 0.0f)), lanebound::SwipeDir::Up);
}

// The fault was a gamepad's A pressing the menu's focused button (Return) and, through its double
// tap's two touches at the screen centre, whatever button lay there too.
TEST_F(KeyGesturesTest, TheGesturesOfKeysAndButtonsNeverPressAWidget) {
    engine::GameObject& root = world().CreateGameObject("UIRoot");
    root.AddComponent<engine::UIRoot>();
    engine::GameObject& middle = world().CreateGameObject("Middle", &root.transform());
    auto& sprite = middle.AddComponent<engine::UISprite>();
    sprite.width = 1080.0f;
    sprite.height = 1920.0f;
    int clicks = 0;
    middle.AddComponent<engine::UIButton>().OnClick.Subscribe([&](engine::UIButton&) { ++clicks; });
    translator.Handle(Pad(SDL_CONTROLLER_BUTTON_A), input());
    translator.EndEvents(input());
    Frames(1);
    EXPECT_TRUE(input().GetKeyDown(engine::KeyCode::Return));
    translator.Handle(Key(SDLK_SPACE, true), input());
    translator.Handle(Key(SDLK_UP, true), input());
    const Seen seen = Run(16);
    EXPECT_EQ(seen.began, 4); // the second tap of the first double tap, both of the next, the swipe
    EXPECT_EQ(clicks, 0);
    // A real finger there still presses it.
    input().InjectTap({270.0f, 480.0f});
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

// Pause and Back are the engine's P and Escape, from whichever keys are bound to them: a key taken
// off them stops pausing or going back, and every press is reported by name for a controls screen.
TEST_F(KeyGesturesTest, PauseAndBackFollowTheirBindingsAndPressesAreNamed) {
    engine::desktop::DesktopOptions options;
    options.bindings[static_cast<std::size_t>(engine::InputAction::Pause)] = "Q";
    options.bindings[static_cast<std::size_t>(engine::InputAction::Back)] = "Backspace";
    options.padBindings[static_cast<std::size_t>(engine::InputAction::SwipeUp)] = "y";
    translator.SetBindings(options.bindings);
    translator.SetPadBindings(options.padBindings);
    const struct {
        SDL_Event event;
        engine::KeyCode engineKey; // None: neither P nor Escape
        const char* name;
        bool gesture;
    } cases[] = {
        {Key(SDLK_p, true), engine::KeyCode::None, "P", false},
        {Key(SDLK_q, true), engine::KeyCode::P, "Q", false},
        {Key(SDLK_ESCAPE, true), engine::KeyCode::None, "Escape", false},
        {Key(SDLK_BACKSPACE, true), engine::KeyCode::Escape, "Backspace", false},
        {Pad(SDL_CONTROLLER_BUTTON_Y), engine::KeyCode::None, "y", true},
        {Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), engine::KeyCode::None, "dpup", false}, // the menus' up arrow only
        {Pad(SDL_CONTROLLER_BUTTON_B), engine::KeyCode::Escape, "b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        translator.Handle(c.event, input());
        translator.EndEvents(input());
        Frames(1);
        EXPECT_EQ(input().GetKeyDown(engine::KeyCode::P), c.engineKey == engine::KeyCode::P);
        EXPECT_EQ(input().GetKeyDown(engine::KeyCode::Escape), c.engineKey == engine::KeyCode::Escape);
        ASSERT_EQ(input().ControlsPressed().size(), 1u);
        EXPECT_EQ(input().ControlsPressed()[0].name, c.name);
        EXPECT_EQ(Run(10).ended, c.gesture ? 1 : 0);
    }
}

TEST_F(KeyGesturesTest, EscapeReachesTheEngineAsTheEscapeKeyAndMakesNoGesture) {
    translator.Handle(Key(SDLK_ESCAPE, true), input());
    translator.EndEvents(input());
    Frames(1);
    EXPECT_TRUE(input().GetKeyDown(engine::KeyCode::Escape));
    EXPECT_FALSE(translator.Gestures().Busy());
}

// While a text field wants typing, SDL's composed text reaches the engine and the bound keys
// play nothing but the back key; without a field the text is dropped and the keys steer again.
TEST_F(KeyGesturesTest, TypingIntoAFieldIsTextAndNoGesture) {
    const auto typed = [](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        return e;
    };
    input().SetTextInputWanted(true);
    for (const SDL_Keycode key : {SDLK_a, SDLK_SPACE, SDLK_p}) {
        translator.Handle(Key(key, true), input());
        translator.Handle(Key(key, false), input());
    }
    translator.Handle(typed("a p"), input());
    translator.Handle(typed("ë"), input());
    const int first = Run(1).began;
    EXPECT_EQ(input().TextTyped(), "a pë");
    EXPECT_FALSE(input().GetKeyDown(engine::KeyCode::P));
    EXPECT_EQ(first + Run(20).began, 0);
    translator.Handle(Key(SDLK_ESCAPE, true), input());
    translator.EndEvents(input());
    Frames(1);
    EXPECT_TRUE(input().GetKeyDown(engine::KeyCode::Escape)) << "the back key still closes the field";

    input().SetTextInputWanted(false);
    translator.Handle(typed("a"), input());
    translator.Handle(Key(SDLK_a, true), input());
    const int again = Run(1).began;
    EXPECT_EQ(input().TextTyped(), "");
    EXPECT_EQ(again + Run(20).began, 1);
}

TEST_F(KeyGesturesTest, MouseDragIsATouchInViewportPixelsFromTheBottomLeft) {
    // A 1080 x 960 window shows the game in a 720 x 960 viewport from x = 180.
    translator.SetGeometry(1080, 960, 1080, 960, engine::desktop::SdlWindow::FitViewport(1080, 960));
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 200;
    down.button.y = 900;
    translator.Handle(down, input());
    Frames(1);
    ASSERT_EQ(input().TouchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).fingerId, engine::desktop::SdlInput::MOUSE_FINGER);
    EXPECT_EQ(input().GetTouch(0).position, glm::vec2(20.0f, 60.0f));
    EXPECT_FALSE(input().GetMouseButton(0)); // the left button is the finger, not a second pointer
}

TEST_F(KeyGesturesTest, RealFingersAreTouchesOfTheirOwnAndEndWithTheirLift) {
    translator.SetGeometry(540, 960, 540, 960, engine::desktop::SdlWindow::FitViewport(540, 960));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 123456789;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    translator.Handle(finger, input());
    Frames(1);
    ASSERT_EQ(input().TouchCount(), 1);
    const engine::Touch down = input().GetTouch(0);
    EXPECT_EQ(down.fingerId, 1); // the mouse is finger 0
    EXPECT_EQ(down.phase, TouchPhase::Began);
    EXPECT_EQ(down.position, glm::vec2(270.0f, 720.0f));
    finger.type = SDL_FINGERUP;
    translator.Handle(finger, input());
    Frames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(KeyGesturesTest, TheFullscreenKeyAsksTheWindowOnceAndAStickPushIsOneSwipe) {
    translator.Handle(Key(SDLK_F11, true), input());
    EXPECT_TRUE(translator.TakeFullscreenRequest());
    EXPECT_FALSE(translator.TakeFullscreenRequest());
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    for (Sint16 value : {Sint16(-30000), Sint16(-32000), Sint16(-25000)}) { // held over: still one push
        stick.caxis.value = value;
        translator.Handle(stick, input());
    }
    const Seen seen = Run(12);
    EXPECT_EQ(seen.ended, 1);
    EXPECT_EQ(lanebound::SwipeReader::DirectionOf(glm::vec3(seen.end - seen.start, 0.0f)), lanebound::SwipeDir::Left);
}

// A binding naming a key or button another action has by default does not take it away; the log
// names both settings keys. One no action has by default goes to the first action naming it.
TEST(SdlInputBindingsTest, ABindingNeverStealsAnotherActionsKey) {
    using engine::desktop::DesktopAction;
    using engine::desktop::DesktopOptions;
    const struct {
        DesktopAction edited;
        const char* binding;
        SDL_Keycode key;
        DesktopAction owner;
        const char* refusal; // the settings key refused, or "" when nothing is refused
    } cases[] = {
        {DesktopAction::SwipeLeft, "Left,A,P", SDLK_p, DesktopAction::Pause, "Desktop_Key_SwipeLeft"},
        {DesktopAction::Pause, "P,Space", SDLK_SPACE, DesktopAction::DoubleTap, "Desktop_Key_Pause"},
        {DesktopAction::Fullscreen, "F11,left", SDLK_LEFT, DesktopAction::SwipeLeft, "Desktop_Key_Fullscreen"},
        {DesktopAction::SwipeRight, "Right,D,J", SDLK_j, DesktopAction::SwipeRight, ""},
        {DesktopAction::SwipeLeft, "Left,a", SDLK_a, DesktopAction::SwipeLeft, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.binding);
        DesktopOptions options;
        options.bindings[static_cast<std::size_t>(c.edited)] = c.binding;
        engine::LogCapture log;
        engine::desktop::SdlInput input;
        input.SetBindings(options.bindings);
        EXPECT_EQ(input.ActionOf(c.key), c.owner);
        if (*c.refusal) {
            EXPECT_TRUE(log.ContainsText(std::string(c.refusal) + " is refused: " + DesktopOptions::BindingKey(c.owner)));
        } else {
            EXPECT_FALSE(log.ContainsText("refused"));
        }
        // Every other action keeps all of its own keys.
        EXPECT_EQ(input.ActionOf(SDLK_p), DesktopAction::Pause);
        EXPECT_EQ(input.ActionOf(SDLK_SPACE), DesktopAction::DoubleTap);
        EXPECT_EQ(input.ActionOf(SDLK_F11), DesktopAction::Fullscreen);
        EXPECT_EQ(input.ActionOf(SDLK_ESCAPE), DesktopAction::Back);
    }
    DesktopOptions options;
    options.padBindings[static_cast<std::size_t>(DesktopAction::SwipeUp)] = "dpup,start,x";
    engine::LogCapture log;
    engine::desktop::SdlInput input;
    input.SetPadBindings(options.padBindings);
    EXPECT_TRUE(log.ContainsText("Desktop_Pad_SwipeUp is refused: Desktop_Pad_Pause"));
    EXPECT_EQ(input.PadActionOf(SDL_CONTROLLER_BUTTON_START), DesktopAction::Pause);
    EXPECT_EQ(input.PadActionOf(SDL_CONTROLLER_BUTTON_X), DesktopAction::SwipeUp);
    EXPECT_EQ(input.PadActionOf(SDL_CONTROLLER_BUTTON_B), DesktopAction::Back);
}

} // namespace

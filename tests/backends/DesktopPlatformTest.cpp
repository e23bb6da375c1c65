// The desktop platform inside the real engine: window events become the engine's focus, pause
// and quit notifications; clicks reach widgets once; a resized window keeps the portrait
// viewport; window changes reach the settings store; sounds reach the SDL mixer.
#include "DesktopFixture.h"

#include "backends/sdl_gl/SdlAudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

#include <SDL.h>

#include <vector>

namespace {

// Writes down the application notifications it hears.
struct Listener : engine::Component {
    std::vector<std::string> heard;
    void OnApplicationFocus(bool focus) override { heard.push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

class DesktopPlatformTest : public testing_support::DesktopFixture {
protected:
    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        e.window.windowID = SDL_GetWindowID(platform->Window().Handle());
        SDL_PushEvent(&e);
    }
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(platform->Window().Handle());
        SDL_PushEvent(&e);
    }
};

TEST_F(DesktopPlatformTest, WindowEventsBecomeFocusPauseAndQuitNotifications) {
    Frames(1);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // whatever the window said while opening
    auto& listener = world().CreateGameObject("Listener").AddComponent<Listener>();
    Frames(1); // started, so notifications reach it
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frames(1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_TRUE(platform->QuitRequested());
    EXPECT_TRUE(engineInstance->QuitRequested());
}

TEST_F(DesktopPlatformTest, AMouseClickOnAButtonClicksItOnce) {
    Frames(2);
    int clicks = 0;
    auto* button = scene.playButton->GetComponent<engine::UIButton>();
    button->OnClick.Subscribe([&](engine::UIButton&) { ++clicks; });
    const glm::vec2 centre = scene.playButton->GetComponent<engine::UISprite>()->ScreenRect().Center();
    const int x = static_cast<int>(centre.x), y = 960 - static_cast<int>(centre.y); // window y runs down
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    Frames(3);
    EXPECT_EQ(clicks, 1);
    // A press far from the button clicks nothing.
    PushMouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, 20, 20);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopPlatformTest, AWideWindowKeepsThePortraitViewportAndIsStored) {
    Frames(1);
    SDL_SetWindowSize(platform->Window().Handle(), 1200, 900);
    Frames(2);
    int w = 0, h = 0;
    platform->Window().WindowSize(w, h);
    if (w != 1200) GTEST_SKIP() << "this video driver does not resize windows";
    const auto& screen = world().Get<engine::Screen>();
    EXPECT_EQ(screen.Width(), 675); // 3:4 at most: bars at the sides
    EXPECT_EQ(screen.Height(), 900);
    EXPECT_EQ(world().Get<engine::Input>().ScreenWidth(), 675);
    const auto& store = world().Get<engine::SettingsStore>();
    EXPECT_EQ(store.GetInt("Desktop_WindowWidth"), 1200);
    EXPECT_EQ(store.GetInt("Desktop_WindowHeight"), 900);
    // The capture is the game's area only.
    platform->CaptureNextFrame();
    Frames(1);
    EXPECT_EQ(platform->Capture().width, 675);
}

TEST_F(DesktopPlatformTest, ThePlatformFillsInTheStoredDesktopSettings) {
    Frames(1);
    const auto& store = world().Get<engine::SettingsStore>();
    EXPECT_EQ(store.GetString("Desktop_Key_SwipeLeft"), "Left,A");
    EXPECT_EQ(store.GetInt("Desktop_VSync"), 1); // the stored default; this run's override is not stored
}

TEST_F(DesktopPlatformTest, SoundsReachTheMixerAndNeverFailWithoutADevice) {
    Frames(1);
    engine::desktop::SdlAudioBackend* audio = platform->Audio();
    ASSERT_NE(audio, nullptr);
    engine::AudioTone tone;
    tone.duration = 2.0f;
    auto clip = std::make_shared<const engine::AudioClip>("hum", 2.0f, std::vector<engine::AudioTone>{tone});
    auto& source = world().CreateGameObject("Speaker").AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.loop = true;
    source.Play();
    Frames(2);
    EXPECT_EQ(audio->VoiceCount(), 1);
    source.Stop();
    Frames(1);
    EXPECT_EQ(audio->VoiceCount(), 0);
}

} // namespace

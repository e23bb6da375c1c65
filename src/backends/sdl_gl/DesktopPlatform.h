// The desktop platform: an SDL window with an OpenGL context, a real clock with a frame cap,
// keyboard / mouse / touch / gamepad input, focus and pause notifications, the GL renderer (at the
// render scale the settings ask for, or the one "auto" finds) and SDL mixer installed into the
// engine on the first frame. main.cpp only chooses it over the null
// platform through MakeDesktopPlatform.
#pragma once

#include "backends/sdl_gl/AutoRenderScale.h"
#include "backends/sdl_gl/DesktopOptions.h"
#include "backends/sdl_gl/GlRenderBackend.h"
#include "backends/sdl_gl/SdlInput.h"
#include "backends/sdl_gl/SdlWindow.h"
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::desktop {

class SdlAudioBackend;

// What a launch asks of the desktop platform beyond the stored settings.
struct DesktopLaunch {
    DesktopOverrides overrides;
    // A hidden window still renders (screenshot tests, benchmarks).
    bool hiddenWindow = false;
    // Real clock (0) or a fixed step per frame in seconds, with no frame cap (tests, benchmarks).
    float fixedStep = 0.0f;
    // Builds the demo scene on the first frame (until the game's own scenes exist).
    bool demoScene = false;
    // Saves the frame numbered screenshotFrame (1 = the first) as a PNG at this path.
    std::filesystem::path screenshotPath;
    int screenshotFrame = 0;
};

class DesktopPlatform : public Platform {
public:
    // Extra gamepad mappings in SDL's game-controller database format, read from the data folder.
    static constexpr const char* GAMEPAD_MAPPINGS_FILE = "gamecontrollerdb.txt";

    DesktopPlatform(std::unique_ptr<SdlWindow> window, DesktopOptions options, const DesktopLaunch& launch);
    ~DesktopPlatform() override;

    float NextFrameDelta() override;
    void PollEvents(World& world) override;
    void Present() override;
    bool QuitRequested() const override { return _quit; }
    bool Headless() const override { return false; }

    SdlWindow& Window() { return *_window; }
    SdlInput& InputTranslator() { return _input; }
    const DesktopOptions& Options() const { return _options; }
    // The backends, once the first frame installed them; nullptr before.
    GlRenderBackend* Renderer() const { return _renderer; }
    SdlAudioBackend* Audio() const { return _audio; }

    // The next presented frame is read back before it is shown; Capture() holds it afterwards.
    void CaptureNextFrame() { _captureNext = true; }
    const FrameImage& Capture() const { return _capture; }
    // Frames per second at most (0: the display's rate); ignored on a fixed step.
    void SetFrameCap(int cap) { _options.frameCap = cap; }
    // The render scale from the next frame on ("auto" starts again from full scale).
    void SetRenderScale(const RenderScaleSetting& scale);
    void RequestQuit() { _quit = true; }

private:
    void Attach(World& world);
    void HandleWindowEvent(World& world, int windowEvent);
    void UpdateGeometry(World& world);
    void ToggleFullscreen(World& world);
    void StoreWindowSize(World& world);
    // A menu changed the stored fullscreen or vsync switch or the bindings: the window and the
    // input follow.
    void FollowStoredSwitches(World& world);
    // Gives the renderer the scale to draw the next frame at, after a frame that took `seconds`.
    void UpdateRenderScale(float seconds);

    std::unique_ptr<SdlWindow> _window;
    DesktopOptions _options;
    float _fixedStep;
    SdlInput _input;
    GlRenderBackend* _renderer = nullptr;
    SdlAudioBackend* _audio = nullptr;
    bool _attached = false;
    bool _quit = false;
    bool _paused = false;
    bool _captureNext = false;
    // The stored switches as last seen (-1: not read yet), so a change made in the game is noticed.
    int _storedFullscreen = -1;
    int _storedVsync = -1;
    FrameImage _capture;
    bool _demoScene;
    std::filesystem::path _screenshotPath;
    int _screenshotFrame;
    int _presented = 0;
    std::uint64_t _lastFrame = 0;
    std::uint64_t _frameStart = 0;
    AutoRenderScale _autoScale;
    std::uint64_t _lastPresent = 0;
};

// Whether a window could be opened here: DISPLAY or WAYLAND_DISPLAY set, or SDL_VIDEODRIVER given.
bool DesktopDisplayAvailable();

// Opens the window with the stored settings (read from the engine's data folder) and the launch's
// overrides; nullptr with the reason in error when no window or OpenGL 3.3 context can be had.
std::unique_ptr<DesktopPlatform> MakeDesktopPlatform(const EngineConfig& config, const DesktopLaunch& launch,
                                                     std::string& error);

} // namespace engine::desktop

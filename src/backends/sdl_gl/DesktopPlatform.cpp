// The desktop frame: clock and cap, events, geometry, focus, fullscreen and read-back.
#include "backends/sdl_gl/DesktopPlatform.h"

#include "backends/sdl_gl/DemoScene.h"
#include "backends/sdl_gl/GlRenderBackend.h"
#include "backends/sdl_gl/PngWriter.h"
#include "backends/sdl_gl/SdlAudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/resources/ResourceLibrary.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::desktop {

namespace {
// A stall (a breakpoint, a dragged window) must not become one giant step.
constexpr float MAX_FRAME_DELTA = 0.1f;
// NextFrameDelta hands this out when there is no earlier reading to subtract from, so the game's
// first step is an ordinary 60 Hz one instead of zero.
constexpr float FIRST_FRAME_DELTA = 1.0f / 60.0f;

// A variable that is set to an empty string counts as not set.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
} // namespace

bool DesktopDisplayAvailable() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER"); }

std::unique_ptr<DesktopPlatform> MakeDesktopPlatform(const EngineConfig& config, const DesktopLaunch& launch,
                                                     std::string& error) {
    DesktopOptions options;
    {
        // Only read here; the engine's own store writes changes later.
        const SettingsStore stored{DataFolder(DataFolder::ResolveRoot(config.dataDir))};
        options = DesktopOptions::Load(stored);
    }
    // Applied after Load, so a value given for this run replaces the stored one. Only this local
    // copy changes here; the store is left as it was.
    launch.overrides.ApplyTo(options);
    const std::filesystem::path padMappings = DataFolder(DataFolder::ResolveRoot(config.dataDir)).Root() / DesktopPlatform::GAMEPAD_MAPPINGS_FILE;
    WindowConfig window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.hidden = launch.hiddenWindow;
    std::unique_ptr<SdlWindow> opened = SdlWindow::Open(window, error);
    if (!opened) return nullptr;
    // SDL's own game-controller database names the buttons of the common gamepads; a player's
    // extra mappings (the same text format) may sit beside the settings.
    std::error_code missing;
    // The error_code overload does not throw: a path that cannot be looked up counts as no file,
    // and startup goes on.
    if (std::filesystem::exists(padMappings, missing)) {
        const int added = SDL_GameControllerAddMappingsFromFile(padMappings.string().c_str());
        // SDL returns the number of mappings added, or -1 when the file cannot be read. Zero is
        // therefore a success, and a failure costs only the extra mappings, not the launch.
        if (added < 0) {
            Log::Warning("desktop: the gamepad mappings in " + padMappings.string() + " cannot be read: " + SDL_GetError());
        } else {
            Log::Info("desktop: " + std::to_string(added) + " gamepad mappings from " + padMappings.string());
        }
    }
    return std::make_unique<DesktopPlatform>(std::move(opened), options, launch);
}

// Sets up only what needs no World: the window's vsync and the key and pad bindings. The renderer
// and the mixer are made later by Attach, so Renderer() and Audio() are null until the first
// PollEvents.
DesktopPlatform::DesktopPlatform(std::unique_ptr<SdlWindow> window, DesktopOptions options, const DesktopLaunch& launch)
    : _window(std::move(window)), _options(std::move(options)), _fixedStep(launch.fixedStep), _demoScene(launch.demoScene),
      _screenshotPath(launch.screenshotPath), _screenshotFrame(launch.screenshotFrame) {
    // A refusal is only logged, because Present waits out the frame period by itself whether or
    // not the swap waits for the display.
    if (_options.vsync && !_window->SetVSync(true)) Log::Info("desktop: vsync not available, the frame cap paces frames");
    if (!_options.vsync) _window->SetVSync(false);
    _input.SetBindings(_options.bindings);
    _input.SetPadBindings(_options.padBindings);
    Log::Info("desktop: " + _window->VideoDriver() + " video, " + _window->GlRenderer());
}

DesktopPlatform::~DesktopPlatform() = default;

// Measures the time since the previous call and notes in _frameStart when this frame began, which
// Present uses to time the work. With a fixed step it returns before _lastFrame is touched, so the
// real clock plays no part in the step.
float DesktopPlatform::NextFrameDelta() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    _frameStart = now;
    if (_fixedStep > 0.0f) return _fixedStep;
    float delta = FIRST_FRAME_DELTA;
    if (_lastFrame != 0) {
        // The counters are subtracted as integers and divided as doubles; a float could not hold
        // such large tick counts closely enough to tell two frames apart.
        delta = static_cast<float>(static_cast<double>(now - _lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    _lastFrame = now;
    // After a stall of 3 seconds the game sees a step of 0.1 seconds and simply runs late.
    return std::clamp(delta, 0.0f, MAX_FRAME_DELTA);
}

// Runs once, from the first PollEvents. Each service is optional, and what depends on an absent
// one is skipped. The render and audio systems own the backends installed here; _renderer and
// _audio only point at them, so they hold good only while those systems keep these backends.
void DesktopPlatform::Attach(World& world) {
    _attached = true;
    if (auto* store = world.FindService<SettingsStore>()) DesktopOptions::FillMissing(*store);
    if (auto* render = world.FindService<RenderSystem>()) {
        auto backend = std::make_unique<GlRenderBackend>(world.FindService<ResourceLibrary>());
        // The plain pointer has to be taken before the move below empties the unique_ptr.
        _renderer = backend.get();
        _renderer->SetRenderScale(_options.renderScale.automatic ? _autoScale.Scale() : _options.renderScale.fixed);
        render->SetBackend(std::move(backend));
    }
    if (auto* audio = world.FindService<AudioSystem>()) {
        auto backend = std::make_unique<SdlAudioBackend>();
        backend->SetMasterVolume(_options.volume);
        _audio = backend.get();
        // The scene is loaded by now: render its sounds before the first one is needed.
        for (const AudioSource* source : world.FindObjectsOfType<AudioSource>(true)) backend->Preload(source->clip());
        audio->SetBackend(std::move(backend));
    }
    if (_demoScene) DemoScene::Build(world);
}

// May be called before Attach: the choice is then kept in _options, and Attach passes it to the
// renderer. A fresh AutoRenderScale drops the timings gathered under the earlier setting.
void DesktopPlatform::SetRenderScale(const RenderScaleSetting& scale) {
    _options.renderScale = scale;
    _autoScale = AutoRenderScale();
    if (_renderer) _renderer->SetRenderScale(scale.automatic ? _autoScale.Scale() : scale.fixed);
}

void DesktopPlatform::UpdateRenderScale(float seconds) {
    if (!_renderer || !_options.renderScale.automatic) return;
    const float before = _autoScale.Scale();
    const float scale = _autoScale.AddFrame(seconds);
    // Only a real change reaches the renderer and the log; a change to 0.75 is logged as 75%.
    if (scale == before) return;
    _renderer->SetRenderScale(scale);
    Log::Info("desktop: render scale " + std::to_string(static_cast<int>(std::lround(scale * 100.0f))) + "%");
}

// The window size is in window units and the drawable size in pixels, and the two differ on
// high-density displays, so the input translator gets both. The game is told the size of the
// fitted viewport only, without the bars around it.
void DesktopPlatform::UpdateGeometry(World& world) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    _window->WindowSize(ww, wh);
    _window->DrawableSize(dw, dh);
    const Viewport viewport = SdlWindow::FitViewport(dw, dh);
    _input.SetGeometry(ww, wh, dw, dh, viewport);
    if (_renderer) _renderer->SetViewport(viewport, dw, dh);
    if (auto* screen = world.FindService<Screen>()) {
        screen->SetSize(viewport.width, viewport.height);
        screen->SetDpi(_window->Dpi());
    }
    if (auto* input = world.FindService<Input>()) input->SetScreen(viewport.width, viewport.height, _window->Dpi());
}

void DesktopPlatform::StoreWindowSize(World& world) {
    // The size of a fullscreen window is not recorded, so the last windowed size survives for the
    // next run.
    if (_window->Fullscreen()) return;
    int w = 0, h = 0;
    _window->WindowSize(w, h);
    _options.width = w;
    _options.height = h;
    if (auto* store = world.FindService<SettingsStore>()) {
        store->SetInt("Desktop_WindowWidth", w);
        store->SetInt("Desktop_WindowHeight", h);
    }
}

void DesktopPlatform::ToggleFullscreen(World& world) {
    // The window's actual state decides the direction, not the stored switch. FollowStoredSwitches
    // later sees the value stored here as new, but finds the window already in that state and does
    // not switch it again.
    const bool fullscreen = !_window->Fullscreen();
    _window->SetFullscreen(fullscreen);
    _options.fullscreen = fullscreen;
    if (auto* store = world.FindService<SettingsStore>()) store->SetInt("Desktop_Fullscreen", fullscreen ? 1 : 0);
    UpdateGeometry(world);
}

void DesktopPlatform::HandleWindowEvent(World& world, int windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Geometry comes first, so the input, the renderer and the game know the new size before
        // it is stored.
        UpdateGeometry(world);
        StoreWindowSize(world);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: world.BroadcastFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: world.BroadcastFocus(false); break;
    // A minimised window is a phone app sent to the background.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // Minimising may send both events; _paused lets only the first through, so the game gets
        // one pause for each resume.
        if (!_paused) {
            _paused = true;
            world.BroadcastPause(true);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (_paused) {
            _paused = false;
            world.BroadcastPause(false);
        }
        break;
    default: break;
    }
}

// The order matters. Attach installs the backends before anything uses them, and the geometry is
// refreshed before the events whose positions depend on it. Fullscreen requests and stored
// switches are handled once the queue is empty, and EndEvents closes the input for the frame.
void DesktopPlatform::PollEvents(World& world) {
    if (!_attached) Attach(world);
    UpdateGeometry(world);
    Input* input = world.FindService<Input>();
    SDL_Event event;
    if (input) _input.FollowTextEntry(*input);
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            if (!_quit) world.BroadcastQuit();
            _quit = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(world, event.window.event);
        } else if (input) {
            // Without an Input service the loop still drains the queue, and these events are
            // dropped.
            _input.Handle(event, *input);
        }
    }
    if (_input.TakeFullscreenRequest()) ToggleFullscreen(world);
    FollowStoredSwitches(world);
    if (input) _input.EndEvents(*input);
}

void DesktopPlatform::FollowStoredSwitches(World& world) {
    const auto* store = world.FindService<SettingsStore>();
    if (!store) return;
    // The controls screen stores new bindings; they act from the next event on.
    const InputBindings bindings = InputBindings::Load(*store);
    // The bindings are loaded on each call but handed to the translator only when they differ from
    // the ones in use.
    if (bindings.keys != _options.bindings || bindings.pads != _options.padBindings) {
        _options.bindings = bindings.keys;
        _options.padBindings = bindings.pads;
        _input.SetBindings(_options.bindings);
        _input.SetPadBindings(_options.padBindings);
    }
    // The value in use is the fallback, so a key absent from the store does not read as a change.
    // Example: with vsync stored as 1 and switched off for this run, the first call notes 1 and
    // later calls find 1 again, so vsync stays off until the stored value changes.
    const int fullscreen = store->GetInt("Desktop_Fullscreen", _options.fullscreen ? 1 : 0);
    const int vsync = store->GetInt("Desktop_VSync", _options.vsync ? 1 : 0);
    // The first look only takes note: a command-line choice for this run stands until a menu changes it.
    if (_storedFullscreen >= 0 && fullscreen != _storedFullscreen && (fullscreen != 0) != _window->Fullscreen()) {
        _window->SetFullscreen(fullscreen != 0);
        _options.fullscreen = fullscreen != 0;
        UpdateGeometry(world);
    }
    if (_storedVsync >= 0 && vsync != _storedVsync) {
        _options.vsync = vsync != 0;
        _window->SetVSync(_options.vsync);
    }
    // Noted after the comparisons above, and whether or not the window had to change, so each
    // stored change is acted on at most once.
    _storedFullscreen = fullscreen;
    _storedVsync = vsync;
}

void DesktopPlatform::Present() {
    // Counted before the comparison below, so the first frame is number 1 and a _screenshotFrame
    // of 0 matches no frame.
    ++_presented;
    const bool screenshot = !_screenshotPath.empty() && _presented == _screenshotFrame;
    if ((_captureNext || screenshot) && _renderer) {
        // Read before Swap, since the back buffer's contents are undefined afterwards. One read
        // serves both a requested capture and the screenshot.
        _capture = _renderer->ReadViewport();
        _captureNext = false;
    }
    if (screenshot) {
        if (PngWriter::Write(_screenshotPath, _capture.width, _capture.height, _capture.rgb)) {
            Log::Info("desktop: screenshot saved to " + _screenshotPath.string());
        } else {
            Log::Error("desktop: could not write the screenshot " + _screenshotPath.string());
        }
    }
    _window->Swap();
    // The first frames build shaders, meshes and glyphs: they say nothing about the frames to come.
    if (_frameStart != 0 && _presented > AutoRenderScale::WINDOW_FRAMES) {
        // The time covers everything from NextFrameDelta through Swap, but not the frame-cap wait
        // below, which would make a fast frame look slow.
        const std::uint64_t now = SDL_GetPerformanceCounter();
        UpdateRenderScale(static_cast<float>(static_cast<double>(now - _frameStart) / static_cast<double>(SDL_GetPerformanceFrequency())));
    }
    if (_fixedStep > 0.0f) return;
    const int cap = _options.frameCap > 0 ? _options.frameCap : _window->RefreshRate();
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    // The lower bound of 1 prevents a division by zero when no refresh rate is known. With a
    // billion ticks per second and a cap of 60, the period is 16,666,666 ticks.
    const std::uint64_t period = frequency / static_cast<std::uint64_t>(std::max(cap, 1));
    if (_lastPresent != 0) {
        // The due time builds on the previous due time, not on when the wait really ended, so
        // small delays do not add up. With a period of 16, a last present at 100 and a wake-up at
        // 117, the next frame is due at 132, not 133. Waking at 140 is past 132, so counting
        // restarts from 140.
        const std::uint64_t due = _lastPresent + period;
        std::uint64_t now = SDL_GetPerformanceCounter();
        // Sleep most of the wait, then spin the last 2 ms: SDL_Delay is too coarse on its own.
        while (now < due) {
            // With 10 ms left this sleeps 8 and then polls the counter. The subtraction cannot
            // wrap, because the loop runs only while now is below due.
            const std::uint64_t leftMs = (due - now) * 1000 / frequency;
            if (leftMs > 2) SDL_Delay(static_cast<Uint32>(leftMs - 2));
            now = SDL_GetPerformanceCounter();
        }
        // Behind by more than a frame: start over rather than rush to catch up.
        _lastPresent = now > due + period ? now : due;
    } else {
        _lastPresent = SDL_GetPerformanceCounter();
    }
}

} // namespace engine::desktop

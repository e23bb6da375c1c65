// Window creation, context, vsync and the letterboxed viewport.
#include "backends/sdl_gl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine::desktop {

namespace {
// Keeps the loaded GL drivers (Mesa's "*_dri.so") in the process for good. Drivers unloaded at
// context teardown leave their own allocations orphaned, which leak checkers then blame on us,
// and every later window would load and compile them again.
void PinGlDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("_dri.so") != std::string_view::npos) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowConfig& config, std::string& error) {
    // Touches must arrive once, as touches, not a second time as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    // Gamepads are welcome but optional.
    self->_controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    self->_driver = driver ? driver : "";

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    self->_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.width, config.height, flags);
    if (!self->_window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    self->_context = SDL_GL_CreateContext(self->_window);
    if (!self->_context) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(self->_window, self->_context);
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    PinGlDrivers();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    self->_glRenderer = renderer ? renderer : "";
    SDL_SetWindowMinimumSize(self->_window, 90, 160);
    return self;
}

SdlWindow::~SdlWindow() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Video stays up for the rest of the process: shutting it down unloads the GL driver, which
    // leaves the driver's own allocations orphaned (and reported as leaks), and a later window
    // (tests open several) would load it all again.
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::Fullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool SdlWindow::SetVSync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        _vsync = false;
        return true;
    }
    // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain.
    _vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return _vsync;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

float SdlWindow::Dpi() const {
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) return ddpi;
    return 96.0f;
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

Viewport SdlWindow::FitViewport(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    Viewport v{0, 0, w, h};
    if (aspect > MAX_ASPECT) {
        v.width = std::max(1, static_cast<int>(std::lround(h * MAX_ASPECT)));
        v.x = (w - v.width) / 2;
    } else if (aspect < MIN_ASPECT) {
        v.height = std::max(1, static_cast<int>(std::lround(w / MIN_ASPECT)));
        v.y = (h - v.height) / 2;
    }
    return v;
}

Viewport SdlWindow::GameViewport() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return FitViewport(w, h);
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(_window); }

} // namespace engine::desktop

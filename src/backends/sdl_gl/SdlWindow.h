// The desktop window and its OpenGL 3.3 core context. The game draws into a portrait viewport
// inside the window: any phone-like shape (9:21 up to 3:4) fills the window, anything wider or
// taller gets black bars, as a phone app shown on another screen would.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::desktop {

struct Viewport {
    int x = 0; // drawable pixels from the window's lower-left corner
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowConfig {
    std::string title = "Lanebound";
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    // Hidden windows still draw (tests, benchmarks).
    bool hidden = false;
};

class SdlWindow {
public:
    // Narrowest and widest width / height the game is shown at without bars.
    static constexpr float MIN_ASPECT = 9.0f / 21.0f;
    static constexpr float MAX_ASPECT = 3.0f / 4.0f;

    // Initialises SDL video, opens the window and makes its context current; nullptr with the
    // reason in error when there is no display or no OpenGL 3.3 context.
    static std::unique_ptr<SdlWindow> Open(const WindowConfig& config, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return _window; }
    const std::string& VideoDriver() const { return _driver; }
    // The GL renderer string ("llvmpipe ...").
    const std::string& GlRenderer() const { return _glRenderer; }

    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const;
    // Asks for vsync (adaptive first); false when the driver does not honour it.
    bool SetVSync(bool on);
    bool VSyncActive() const { return _vsync; }
    // The display's refresh rate in Hz (60 when unknown).
    int RefreshRate() const;
    float Dpi() const;

    // Window size in screen coordinates and its drawable size in pixels.
    void WindowSize(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    // The portrait area the game draws to, for the current drawable size.
    Viewport GameViewport() const;
    static Viewport FitViewport(int drawableWidth, int drawableHeight);

    void Swap();

private:
    SdlWindow() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    bool _controllers = false;
    std::string _driver;
    std::string _glRenderer;
};

} // namespace engine::desktop

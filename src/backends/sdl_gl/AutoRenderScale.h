// The "auto" render scale: watches how long frames take and lowers the resolution the 3D image is
// drawn at while they take too long for the target rate, then raises it again once the larger
// image would fit with room to spare. Decides once per window of frames, so one slow frame (a
// save, a new mesh) changes nothing.
#pragma once

namespace engine::desktop {

class AutoRenderScale {
public:
    static constexpr float MIN_SCALE = 0.5f;
    static constexpr float STEP = 0.05f;
    static constexpr int WINDOW_FRAMES = 30;

    explicit AutoRenderScale(float targetFps = 60.0f) : _budget(1.0f / targetFps) {}

    // Adds one frame's time in seconds (from its start until it was handed to the display, without
    // any wait for a frame cap); returns the scale to draw the next frames at.
    float AddFrame(float seconds);
    float Scale() const { return _scale; }

private:
    float _budget;
    float _scale = 1.0f;
    float _windowSeconds = 0.0f;
    int _windowFrames = 0;
};

} // namespace engine::desktop

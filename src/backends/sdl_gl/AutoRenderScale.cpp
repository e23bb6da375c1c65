// Choosing the render scale from frame times.
#include "backends/sdl_gl/AutoRenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

namespace {
// A window averaging more than this share of the budget is too slow...
constexpr float TOO_SLOW = 1.0f;
// ...and a larger image is tried only when it is expected to stay under this share.
constexpr float ROOM_TO_GROW = 0.8f;
// Lowering aims a little under the budget so the next window is not borderline again.
constexpr float AIM = 0.9f;

float Quantised(float scale) { return std::round(scale / AutoRenderScale::STEP) * AutoRenderScale::STEP; }
} // namespace

float AutoRenderScale::AddFrame(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) return _scale;
    _windowSeconds += seconds;
    if (++_windowFrames < WINDOW_FRAMES) return _scale;
    const float mean = _windowSeconds / static_cast<float>(_windowFrames);
    _windowSeconds = 0.0f;
    _windowFrames = 0;
    // Drawing costs about the number of pixels, the square of the scale; the rest of the frame
    // does not shrink with it, so this guess errs on the side of a larger step down.
    if (mean > _budget * TOO_SLOW && _scale > MIN_SCALE) {
        const float wanted = _scale * std::sqrt(_budget * AIM / mean);
        _scale = std::clamp(std::floor(wanted / STEP + 1e-3f) * STEP, MIN_SCALE, Quantised(_scale - STEP));
    } else if (_scale < 1.0f) {
        const float larger = std::min(1.0f, Quantised(_scale + STEP));
        const float expected = mean * (larger / _scale) * (larger / _scale);
        if (expected < _budget * ROOM_TO_GROW) _scale = larger;
    }
    return _scale;
}

} // namespace engine::desktop

// Biquad coefficients and the direct-form-I step.
#include "backends/sdl_gl/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::desktop {

// Configure turns a filter kind, cut-off and resonance into five coefficients, and Process runs
// one sample through them using the last two inputs and outputs. Configure leaves that history
// alone, so the cut-off can move in mid-sound without restarting the filter.
void Biquad::Configure(Kind kind, float cutoffHz, float q, int sampleRate) {
    if (kind == _kind && cutoffHz == _cutoff && q == _q && sampleRate == _rate) return;
    _kind = kind;
    _cutoff = cutoffHz;
    _q = q;
    _rate = sampleRate;
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    const float fc = std::clamp(cutoffHz, 10.0f, rate * 0.45f);
    const float w0 = 2.0f * std::numbers::pi_v<float> * fc / rate;
    // The floor on q keeps this division finite for a zero or negative resonance.
    const float alpha = std::sin(w0) / (2.0f * std::max(q, 0.1f));
    const float c = std::cos(w0);
    // Every coefficient is divided by a0, so Process needs no division per sample.
    const float a0 = 1.0f + alpha;
    switch (kind) {
    case Kind::LowPass:
        _b0 = (1.0f - c) * 0.5f / a0;
        _b1 = (1.0f - c) / a0;
        _b2 = _b0;
        break;
    case Kind::HighPass:
        _b0 = (1.0f + c) * 0.5f / a0;
        _b1 = -(1.0f + c) / a0;
        _b2 = _b0;
        break;
    case Kind::BandPass: // unit gain at the centre
        _b0 = alpha / a0;
        _b1 = 0.0f;
        _b2 = -alpha / a0;
        break;
    }
    _a1 = -2.0f * c / a0;
    _a2 = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
    const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

} // namespace engine::desktop

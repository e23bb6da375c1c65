// A second-order resonant filter (the classic cookbook forms): the music's muffling low-pass in
// the mixer and the tone filters of the synthesiser.
#pragma once

namespace engine::desktop {

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    // Recomputes the coefficients only when something changed; the cut-off is kept inside
    // 10 Hz .. 0.45 x the sample rate, so a sweep past Nyquist stays stable.
    void Configure(Kind kind, float cutoffHz, float q, int sampleRate);
    float Process(float x);

private:
    Kind _kind = Kind::LowPass;
    float _cutoff = -1.0f, _q = -1.0f;
    int _rate = 0;
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

} // namespace engine::desktop

// Tone synthesis: phase-accumulating oscillators with a linear sweep and a linear envelope.
#include "backends/sdl_gl/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::desktop {

namespace {

// A tone's gain at t seconds into it: a linear rise over attack, a linear fall over release.
float Envelope(const AudioTone& tone, float t) {
    float gain = 1.0f;
    if (tone.attack > 0.0f && t < tone.attack) gain = t / tone.attack;
    const float untilEnd = tone.duration - t;
    if (tone.release > 0.0f && untilEnd < tone.release) gain = std::min(gain, std::max(untilEnd, 0.0f) / tone.release);
    return gain;
}

float Wave(Waveform waveform, double phase, std::uint32_t& noise) {
    const double p = phase - std::floor(phase); // 0..1
    switch (waveform) {
    case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Waveform::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Waveform::Noise:
        noise = noise * 1664525u + 1013904223u;
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

} // namespace

std::vector<float> ToneSynth::Render(const AudioClip& clip, int sampleRate) {
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(clip.Length() * rate)), 0.0f);
    std::uint32_t noise = 0x9E3779B9u;
    for (char c : clip.Name()) noise = noise * 31u + static_cast<unsigned char>(c);

    for (const AudioTone& tone : clip.Tones()) {
        const auto first = static_cast<std::size_t>(std::max(0.0f, tone.start * rate));
        const auto count = static_cast<std::size_t>(tone.duration * rate);
        double phase = 0.0;
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            const float sweep = tone.duration > 0.0f ? t / tone.duration : 0.0f;
            const float frequency = tone.startFrequency + (tone.endFrequency - tone.startFrequency) * sweep;
            samples[first + i] += Wave(tone.waveform, phase, noise) * tone.volume * Envelope(tone, t);
            phase += frequency / rate;
        }
    }
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return samples;
}

} // namespace engine::desktop

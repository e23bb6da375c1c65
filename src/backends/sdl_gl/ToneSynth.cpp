// Tone synthesis: phase-accumulating oscillators with a sweep and vibrato, an attack-decay-
// sustain-release envelope and an optional swept resonant filter per tone.
#include "backends/sdl_gl/ToneSynth.h"

#include "backends/sdl_gl/Biquad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::desktop {

namespace {

// Filter coefficients follow a sweeping cut-off in steps this many samples long.
constexpr std::size_t FILTER_STEP = 32;

// A tone's gain at t seconds into it: linear up to 1 over the attack, down to the sustain level
// over the decay, and linear to 0 over the release at the tone's end.
float Envelope(const AudioTone& tone, float t) {
    // Fallback once attack and decay are both over: the level simply stays at sustain.
    float gain = tone.sustain;
    if (tone.attack > 0.0f && t < tone.attack) {
        gain = t / tone.attack;
    } else if (tone.decay > 0.0f && t < tone.attack + tone.decay) {
        // With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75.
        gain = 1.0f + (tone.sustain - 1.0f) * (t - tone.attack) / tone.decay;
    } else if (tone.decay <= 0.0f) {
        // Without a decay stage the tone holds at full gain after the attack, and the sustain
        // level goes unused.
        gain = 1.0f;
    }
    const float untilEnd = tone.duration - t;
    // Taking the minimum lets the release only lower the gain. Its ramp starts from 1, so a tone
    // sustained at 0.3 begins to fade when the ramp itself falls below 0.3.
    if (tone.release > 0.0f && untilEnd < tone.release) gain = std::min(gain, std::max(untilEnd, 0.0f) / tone.release);
    return gain;
}

// Phase counts cycles, not radians, and only its fraction matters. The noise state advances for
// the noise waveform alone.
float Wave(Waveform waveform, double phase, std::uint32_t& noise) {
    const double p = phase - std::floor(phase); // 0..1
    switch (waveform) {
    case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Waveform::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Waveform::Noise:
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits over 2^23 span 0 to just under 2, so the result lies in [-1, 1). The
        // dropped low bits of such a generator repeat after short periods.
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

Biquad::Kind FilterKind(ToneFilter filter) {
    switch (filter) {
    case ToneFilter::HighPass: return Biquad::Kind::HighPass;
    case ToneFilter::BandPass: return Biquad::Kind::BandPass;
    default: return Biquad::Kind::LowPass;
    }
}

// Adds one sounding of the tone to out, so overlapping tones mix. Filter and phase start afresh
// here, while the noise state carries on from the previous call.
void RenderOnce(const AudioTone& tone, float startSeconds, float rate, std::uint32_t& noise, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, startSeconds * rate));
    const auto count = static_cast<std::size_t>(tone.duration * rate);
    const bool filtered = tone.filter != ToneFilter::None;
    const int sampleRate = static_cast<int>(rate);
    Biquad filter;
    double phase = 0.0;
    // The second bound cuts a tone that would run past the end of the buffer.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float sweep = tone.duration > 0.0f ? t / tone.duration : 0.0f;
        float frequency = tone.startFrequency + (tone.endFrequency - tone.startFrequency) * sweep;
        if (tone.vibratoRate > 0.0f && tone.vibratoDepth > 0.0f) {
            const float wobble = std::sin(2.0f * std::numbers::pi_v<float> * tone.vibratoRate * t);
            // Depth is in semitones: a depth of 12 swings the pitch between half and double.
            frequency *= std::exp2(tone.vibratoDepth * wobble / 12.0f);
        }
        float sample = Wave(tone.waveform, phase, noise);
        if (filtered) {
            // Index 0 passes this test, so the filter is configured before its first sample.
            if (i % FILTER_STEP == 0) {
                // Cut-offs sweep geometrically, as the ear hears pitch.
                const float cutoff = tone.cutoff * std::pow(tone.endCutoff / tone.cutoff, sweep);
                filter.Configure(FilterKind(tone.filter), cutoff, tone.resonance, sampleRate);
            }
            sample = filter.Process(sample);
        }
        out[first + i] += sample * tone.volume * Envelope(tone, t);
        // Summing each sample's step keeps the wave continuous while the frequency moves.
        phase += frequency / rate;
    }
}

} // namespace

std::vector<float> ToneSynth::Render(const AudioClip& clip, int sampleRate) {
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(clip.Length() * rate)), 0.0f);
    std::uint32_t noise = 0x9E3779B9u;
    // Unsigned arithmetic wraps, so a name of any length yields a repeatable seed.
    for (char c : clip.Name()) noise = noise * 31u + static_cast<unsigned char>(c);

    for (const AudioTone& tone : clip.Tones()) {
        for (int r = 0; r < tone.repeat; ++r) RenderOnce(tone, tone.start + static_cast<float>(r) * tone.every, rate, noise, samples);
    }
    // Clamping waits until every tone is added, so the order of the tones cannot change where the
    // mix clips.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return samples;
}

} // namespace engine::desktop

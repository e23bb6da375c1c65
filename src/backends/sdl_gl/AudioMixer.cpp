// Mixing: linear interpolation for pitch, a per-sample gain ramp, the low-pass, a soft clip.
#include "backends/sdl_gl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

// Voices live in a map by id, and each call that names an id not in it does nothing, except Start,
// which creates or replaces the voice. The control calls only change stored state; Mix reads that
// state, advances the positions and sums the voices into the output. A voice that runs out is
// marked finished but stays in the map until Stop, and Seek makes it playable again.
void AudioMixer::Start(VoiceId voice, std::shared_ptr<const PcmClip> pcm, float offsetSeconds, const VoiceParams& params) {
    Voice v;
    // Mix dereferences pcm without a null check, so a null clip becomes an empty one, which it
    // skips.
    v.pcm = pcm ? std::move(pcm) : std::make_shared<const PcmClip>();
    v.position = std::max(0.0f, offsetSeconds) * static_cast<double>(_sampleRate);
    v.params = params;
    // A new voice starts at its gain at once: ramping it in would blur every short sound.
    v.gain = std::max(0.0f, params.volume);
    _voices[voice] = std::move(v);
}

void AudioMixer::Pause(VoiceId voice, bool paused) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = paused;
}

void AudioMixer::Seek(VoiceId voice, float seconds) {
    if (auto it = _voices.find(voice); it != _voices.end()) {
        it->second.position = std::max(0.0f, seconds) * static_cast<double>(_sampleRate);
        it->second.finished = false;
    }
}

void AudioMixer::Update(VoiceId voice, const VoiceParams& params) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.params = params;
}

void AudioMixer::SetMasterVolume(float volume) { _master = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : _master; }

void AudioMixer::Mix(float* out, int frames) {
    // Clearing comes before the pause check, so a paused mixer still hands back silence.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    if (_paused) return;
    // About 5 ms from one gain to another.
    const float ramp = 1.0f / (0.005f * static_cast<float>(_sampleRate));
    for (auto& [id, v] : _voices) {
        if (v.paused || v.finished || v.pcm->empty()) continue;
        const PcmClip& pcm = *v.pcm;
        const double length = static_cast<double>(pcm.size());
        const double step = std::max(0.0f, v.params.pitch);
        const float target = std::max(0.0f, v.params.volume);
        const bool filtered = v.params.lowPassCutoff > 0.0f;
        if (filtered) v.filter.Configure(Biquad::Kind::LowPass, v.params.lowPassCutoff, v.params.lowPassResonance, _sampleRate);
        for (int i = 0; i < frames; ++i) {
            // Checked before each read, so index stays below the clip's size even after a long
            // Seek or a large step.
            if (v.position >= length) {
                if (!v.params.loop) {
                    v.finished = true;
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
            const auto index = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(index));
            // The last sample blends into the first when looping, else towards silence. At
            // position 10.25 the result is three quarters of sample 10 and one quarter of sample
            // 11.
            const float next = index + 1 < pcm.size() ? pcm[index + 1] : (v.params.loop ? pcm[0] : 0.0f);
            float sample = pcm[index] + (next - pcm[index]) * frac;
            if (filtered) sample = v.filter.Process(sample);
            // At 48000 Hz ramp is 1/240, so going from 0 to 1 takes 240 samples.
            v.gain += std::clamp(target - v.gain, -ramp, ramp);
            sample *= v.gain;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            v.position += step;
        }
    }
    // A soft knee past 0.8 keeps many loud voices from wrapping into harsh distortion.
    for (int i = 0; i < frames * 2; ++i) {
        // A sum of 1.2 becomes 0.8 + 0.2 * tanh(2), about 0.993.
        const float s = out[i] * _master;
        const float a = std::abs(s);
        out[i] = a <= 0.8f ? s : std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), s);
    }
}

} // namespace engine::desktop

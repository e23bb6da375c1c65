// The desktop mixer: the voices the audio model started, each a rendered clip played at its pitch,
// gain and loop flag, through an optional low-pass filter, summed into interleaved stereo.
// Not thread-safe by itself: the SDL backend guards it with a lock shared with the audio callback.
#pragma once

#include "backends/sdl_gl/Biquad.h"
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::desktop {

// Mono samples of one rendered clip at the mixer's rate.
using PcmClip = std::vector<float>;

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 48000) {}

    int SampleRate() const { return _sampleRate; }
    void Start(VoiceId voice, std::shared_ptr<const PcmClip> pcm, float offsetSeconds, const VoiceParams& params);
    void Stop(VoiceId voice) { _voices.erase(voice); }
    void Pause(VoiceId voice, bool paused);
    void Seek(VoiceId voice, float seconds);
    void Update(VoiceId voice, const VoiceParams& params);
    // While paused the output is silent and no voice advances.
    void SetPaused(bool paused) { _paused = paused; }
    // Gain on the whole output, clamped to [0, 1].
    void SetMasterVolume(float volume);
    int VoiceCount() const { return static_cast<int>(_voices.size()); }

    // Fills frames stereo frames (2 floats each), overwriting what was there.
    void Mix(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const PcmClip> pcm;
        double position = 0.0; // in samples
        VoiceParams params;
        float gain = 0.0f; // follows params.volume smoothly, so changes never click
        bool paused = false;
        bool finished = false;
        Biquad filter;
    };

    int _sampleRate;
    std::unordered_map<VoiceId, Voice> _voices;
    bool _paused = false;
    float _master = 1.0f;
};

} // namespace engine::desktop

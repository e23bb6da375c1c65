// What a mixer needs from the audio model: voices that start, stop and pause, and their
// parameters once per frame. The model (AudioSystem) owns all state; a backend only plays.
// The null backend records what plays; the desktop backend mixes through SDL.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// One playing sound: a source's main clip or one of its one-shots. Never 0.
using VoiceId = std::uint64_t;

struct VoiceParams {
    // Final gain: source volume x one-shot scale x roll-off x listener volume (0 when muted).
    float volume = 1.0f;
    // Playback rate; 1 is the clip's own pitch.
    float pitch = 1.0f;
    bool loop = false;
    // Cut-off of the low-pass filter in Hz; 0 when no filter is heard.
    float lowPassCutoff = 0.0f;
    float lowPassResonance = 1.0f;
};

struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    // Where in the clip to start, seconds.
    float offset = 0.0f;
    bool oneShot = false;
    // Name of the object that plays it, for logs and recordings.
    std::string sourceName;
    VoiceParams params;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void StartVoice(VoiceId voice, const VoiceStart& start) = 0;
    // Called once for each started voice, when it ends or is stopped.
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void PauseVoice(VoiceId voice, bool paused) = 0;
    // The play position was moved (seeking); the model keeps time, the mixer follows.
    virtual void SeekVoice(VoiceId voice, float seconds) = 0;
    // Every frame, for every voice that plays.
    virtual void UpdateVoice(VoiceId voice, const VoiceParams& params) = 0;
    // The whole output is paused (the listener's pause) or resumed.
    virtual void SetOutputPaused(bool paused) = 0;
    // All of a frame's changes have been sent.
    virtual void EndFrame() {}
};

} // namespace engine

// A component that plays clips: one main clip (Play / Pause / Stop, optionally looping) and any
// number of one-shots on top. Positions advance in the Audio phase in real time, as a mixer
// plays them; the listener's pause holds them.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioSystem;

// How a spatial source fades with its distance to the listener. Custom has no curve of its
// own here and fades like Linear.
enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public Component {
public:
    // Playback rate (1 is the clip's pitch); negative values count as 0.
    float pitch = 1.0f;
    // Gain in [0, 1]; one-shots scale it by their own factor.
    float volume = 1.0f;
    bool loop = false;
    // Muted sources keep playing (and keep their position) without being heard.
    bool mute = false;
    // Start the clip whenever the component is enabled.
    bool playOnAwake = false;
    // The low-pass filter on this object is not heard while set.
    bool bypassEffects = false;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // 0: plain 2D sound; 1: fully attenuated by distance to the listener.
    float spatialBlend = 0.0f;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // A playing source keeps playing across a clip change: the new clip starts from its beginning
    // in the next Audio phase (or at once, if Play is called meanwhile).
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // Starts the clip: from the beginning when it is playing or paused, otherwise from time().
    // Does nothing without a clip, or while the component is disabled or its object inactive.
    void Play();
    // Plays the clip once on top of whatever plays, at volume x volumeScale; it ends by itself.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot; time() goes back to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause resumes them.
    void Pause();
    void UnPause();

    // The main clip is playing (not paused, not stopped).
    bool IsPlaying() const { return HasClipVoice() && !_paused; }
    bool IsPaused() const { return HasClipVoice() && _paused; }
    int OneShotCount() const { return static_cast<int>(_oneShots.size()); }
    // Play position of the main clip in seconds.
    float time() const { return _time; }
    // Moves the play position (clamped into the clip); used before Play to start mid-clip.
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct OneShot {
        VoiceId voice;
        std::shared_ptr<const AudioClip> clip;
        float time;
        float volumeScale;
    };

    AudioSystem* System() const;
    bool HasClipVoice() const { return _voice != 0 || _switchPending; }
    // Registers with the audio system if it can play now; false (with a warning) otherwise.
    bool Ready(std::string_view operation);

    std::shared_ptr<const AudioClip> _clip;
    VoiceId _voice = 0;
    bool _paused = false;
    bool _switchPending = false; // playing, the new clip's voice starts in the next Audio phase
    float _time = 0.0f;
    std::vector<OneShot> _oneShots;
    bool _registered = false;
};

} // namespace engine

// Audio source operations; the voices themselves live in the AudioSystem's bookkeeping.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSystem* AudioSource::System() const { return world().FindService<AudioSystem>(); }

bool AudioSource::Ready(std::string_view operation) {
    if (_registered) return true;
    // A source built inside a scene build is enabled before its OnEnable has run.
    AudioSystem* system = System();
    if (!system || !IsActiveAndEnabled()) {
        Log::Warning("AudioSource." + std::string(operation) + ": '" + gameObject().Name() +
                     "' is disabled and cannot play");
        return false;
    }
    // OnEnable registers again later, which is harmless because Register ignores a source it
    // already holds.
    system->Register(*this);
    _registered = true;
    return true;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip) {
    // Clips are compared by pointer, so setting the same object again leaves playback and position
    // alone.
    if (newClip == _clip) return;
    _clip = std::move(newClip);
    _time = 0.0f;
    if (_voice == 0) return;
    System()->StopVoice(_voice);
    _voice = 0;
    // The pending flag stands in for the stopped voice: HasClipVoice stays true, so IsPlaying does
    // not drop to false before Advance starts the new clip. A paused source waits until it is
    // resumed.
    _switchPending = _clip != nullptr;
    if (!_switchPending) _paused = false;
}

void AudioSource::Play() {
    if (!_clip || !Ready("Play")) return;
    AudioSystem* system = System();
    // Only a playing or paused clip rewinds here. A stopped source keeps _time, which is how
    // SetTime(2) followed by Play starts a longer clip two seconds in.
    if (HasClipVoice()) {
        system->StopVoice(_voice);
        _voice = 0;
        _switchPending = false;
        _time = 0.0f;
    }
    _paused = false;
    _voice = system->StartVoice(*this, _clip, _time, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!shot || !Ready("PlayOneShot")) return;
    // A negative or non-finite scale becomes 0: the shot is silent but still tracked until its
    // length has passed.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    const VoiceId voice = System()->StartVoice(*this, shot, 0.0f, scale, true);
    _oneShots.push_back(OneShot{voice, std::move(shot), 0.0f, scale});
    // A shot added to a paused source starts held, matching Advance, which does not move shots
    // while _paused is set.
    if (_paused) System()->PauseVoice(voice, true);
}

void AudioSource::Stop() {
    AudioSystem* system = _registered ? System() : nullptr;
    if (system) {
        system->StopVoice(_voice);
        for (const OneShot& shot : _oneShots) system->StopVoice(shot.voice);
    }
    _voice = 0;
    _switchPending = false;
    _paused = false;
    _time = 0.0f;
    _oneShots.clear();
}

void AudioSource::Pause() {
    // An idle source ignores the call; with the flag set, its next one-shot would start held.
    if (_paused || (!HasClipVoice() && _oneShots.empty())) return;
    _paused = true;
    AudioSystem* system = System();
    system->PauseVoice(_voice, true);
    for (const OneShot& shot : _oneShots) system->PauseVoice(shot.voice, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    AudioSystem* system = System();
    system->PauseVoice(_voice, false);
    for (const OneShot& shot : _oneShots) system->PauseVoice(shot.voice, false);
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    const float length = _clip ? _clip->Length() : 0.0f;
    _time = std::clamp(seconds, 0.0f, length);
    if (_voice != 0) System()->SeekVoice(_voice, _time);
}

void AudioSource::OnEnable() {
    AudioSystem* system = System();
    if (!system) return;
    system->Register(*this);
    _registered = true;
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // A disabled source falls silent, like a switched-off speaker.
    Stop();
    // Unregistering follows Stop, and the flag is cleared last, because both steps reach the
    // system only while it is set.
    if (AudioSystem* system = _registered ? System() : nullptr) system->Unregister(*this);
    _registered = false;
}

} // namespace engine

// Voice bookkeeping, per-frame play positions and parameters, and the calls into the backend.
#include "engine/audio/AudioSystem.h"

#include "engine/app/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Gain for a distance, from 1 within minDistance. With distances 1 and 5, a listener at 2 hears
// 0.5 in logarithmic mode and 0.75 in the linear one.
float Attenuation(const AudioSource& source, float distance) {
    const float minDistance = std::max(source.minDistance, 0.0001f);
    // Keeping maxDistance at or above minDistance avoids a zero divisor below: when the two are
    // equal, one of the early returns has already answered.
    const float maxDistance = std::max(source.maxDistance, minDistance);
    if (distance <= minDistance) return 1.0f;
    // The logarithmic curve levels off instead of reaching silence: beyond maxDistance it stays at
    // minDistance / maxDistance, 0.002 for 1 and 500.
    if (source.rolloffMode == AudioRolloffMode::Logarithmic) return minDistance / std::min(distance, maxDistance);
    if (distance >= maxDistance) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

float Rate(float pitch) { return std::isfinite(pitch) && pitch > 0.0f ? pitch : 0.0f; }

} // namespace

AudioSystem::AudioSystem(Engine& engine) : _engine(engine) {
    AudioListener::ResetGlobals();
    _engine.AddFrameListener(FramePhase::Audio, this);
}

// The engine was handed a raw pointer to this object, so it is withdrawn before the object goes.
AudioSystem::~AudioSystem() { _engine.RemoveFrameListener(this); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
    if (!_backend) return;
    // OnFramePhase reports the output pause only when it changes, so a new backend has to be told
    // the current state here.
    _backend->SetOutputPaused(_outputPaused);
    for (AudioSource* source : _sources) {
        const VoiceStart base{nullptr, 0.0f, false, source->gameObject().Name(), {}};
        if (source->_voice != 0) {
            VoiceStart start = base;
            start.clip = source->_clip;
            start.offset = source->_time;
            start.params = ParamsFor(*source, 1.0f, source->loop);
            // The voice keeps its id, so the one stored in the source stays valid on the new
            // backend. A pending clip switch has no voice yet and starts in the next Advance.
            _backend->StartVoice(source->_voice, start);
            if (source->_paused) _backend->PauseVoice(source->_voice, true);
        }
        for (const AudioSource::OneShot& shot : source->_oneShots) {
            VoiceStart start = base;
            start.clip = shot.clip;
            start.offset = shot.time;
            start.oneShot = true;
            start.params = ParamsFor(*source, shot.volumeScale, false);
            _backend->StartVoice(shot.voice, start);
            if (source->_paused) _backend->PauseVoice(shot.voice, true);
        }
    }
}

int AudioSystem::ActiveVoiceCount() const {
    int count = 0;
    // Paused voices count; a pending clip switch does not, as its _voice is still 0.
    for (const AudioSource* source : _sources) count += (source->_voice != 0) + source->OneShotCount();
    return count;
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(_sources, &source); }

void AudioSystem::ClearListener(AudioListener* listener) {
    // A listener disabled after another took over must not remove its successor.
    if (_listener == listener) _listener = nullptr;
}

float AudioSystem::EffectiveVolume(const AudioSource& source, float volumeScale) const {
    if (source.mute) return 0.0f;
    // One-shot scales above 1 are clamped as well, so the product never exceeds the listener
    // volume.
    float gain = Clamp01(source.volume) * Clamp01(volumeScale) * AudioListener::Volume();
    const float blend = Clamp01(source.spatialBlend);
    if (blend > 0.0f && _listener) {
        const float distance =
            glm::length(source.transform().Position() - _listener->transform().Position());
        // spatialBlend mixes between full gain and the attenuated one: attenuation 0.25 at blend
        // 0.5 gives 1 - 0.75 * 0.5 = 0.625. Without a listener no distance applies.
        gain *= 1.0f + (Attenuation(source, distance) - 1.0f) * blend;
    }
    return gain;
}

VoiceParams AudioSystem::ParamsFor(const AudioSource& source, float volumeScale, bool loop) const {
    VoiceParams params;
    params.volume = EffectiveVolume(source, volumeScale);
    params.pitch = Rate(source.pitch);
    params.loop = loop;
    if (!source.bypassEffects) {
        const auto* filter = source.gameObject().GetComponent<AudioLowPassFilter>();
        if (filter && filter->IsActiveAndEnabled()) {
            params.lowPassCutoff = std::max(filter->cutoffFrequency, 10.0f);
            params.lowPassResonance = filter->lowpassResonanceQ;
        }
    }
    return params;
}

VoiceId AudioSystem::StartVoice(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float offset,
                                float volumeScale, bool oneShot) {
    // Ids are handed out even without a backend, because the sources use them to track play state.
    // Counting up before use keeps 0 free to mean no voice.
    const VoiceId voice = ++_nextVoice;
    if (_backend) {
        VoiceStart start{clip, offset, oneShot, source.gameObject().Name(),
                         ParamsFor(source, volumeScale, !oneShot && source.loop)};
        _backend->StartVoice(voice, start);
    }
    return voice;
}

void AudioSystem::StopVoice(VoiceId voice) {
    if (_backend && voice != 0) _backend->StopVoice(voice);
}

void AudioSystem::PauseVoice(VoiceId voice, bool paused) {
    if (_backend && voice != 0) _backend->PauseVoice(voice, paused);
}

void AudioSystem::SeekVoice(VoiceId voice, float seconds) {
    if (_backend && voice != 0) _backend->SeekVoice(voice, seconds);
}

void AudioSystem::Advance(AudioSource& source, float dt) {
    const float step = dt * Rate(source.pitch);
    // The pending clip starts before time moves, so it already advances by this frame's step.
    if (source._switchPending && !source._paused) {
        source._switchPending = false;
        source._voice = StartVoice(source, source._clip, source._time, 1.0f, false);
    }
    if (source._voice != 0 && !source._paused) {
        const float length = source._clip ? source._clip->Length() : 0.0f;
        source._time += step;
        if (source._time >= length) {
            if (source.loop) {
                // The overshoot carries into the next round: 9.9 + 0.3 in a 10 second clip
                // continues at 0.2. A zero length would make fmod return NaN, hence the 0.
                source._time = length > 0.0f ? std::fmod(source._time, length) : 0.0f;
            } else {
                StopVoice(source._voice);
                source._voice = 0;
                source._time = 0.0f;
            }
        }
    }
    if (!source._paused) {
        std::erase_if(source._oneShots, [&](AudioSource::OneShot& shot) {
            shot.time += step;
            if (shot.time < shot.clip->Length()) return false;
            StopVoice(shot.voice);
            return true;
        });
    }
    if (!_backend) return;
    // Parameters are sent every frame, paused or not, so changes to volume, distance or filter
    // reach running voices without a restart.
    if (source._voice != 0) _backend->UpdateVoice(source._voice, ParamsFor(source, 1.0f, source.loop));
    for (const AudioSource::OneShot& shot : source._oneShots)
        _backend->UpdateVoice(shot.voice, ParamsFor(source, shot.volumeScale, false));
}

void AudioSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Audio) return;
    const bool paused = AudioListener::Paused();
    if (paused != _outputPaused) {
        _outputPaused = paused;
        if (_backend) _backend->SetOutputPaused(paused);
    }
    // Sound plays in real time, like the mixer that renders it; only the listener's pause holds it.
    const float dt = paused ? 0.0f : Time::UnscaledDeltaTime();
    // The loop walks a copy, and each pointer is looked up in the live list before use, so sources
    // may register or unregister while it runs.
    const std::vector<AudioSource*> sources = _sources;
    for (AudioSource* source : sources) {
        if (std::find(_sources.begin(), _sources.end(), source) != _sources.end()) Advance(*source, dt);
    }
    if (_backend) _backend->EndFrame();
}

} // namespace engine

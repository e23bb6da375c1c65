// Global listener volume and pause, and the listener's registration with the audio system.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioListener::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::ResetGlobals() {
    _volume = 1.0f;
    _paused = false;
}

void AudioListener::OnEnable() {
    if (auto* system = world().FindService<AudioSystem>()) system->SetListener(this);
}

void AudioListener::OnDisable() {
    if (auto* system = world().FindService<AudioSystem>()) system->ClearListener(this);
}

} // namespace engine

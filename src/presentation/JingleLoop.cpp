// Jingles over a music dip.
#include "presentation/JingleLoop.h"

#include "presentation/IngameLoop.h"
#include "presentation/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

// Attach stores the manager first, because ClipNamed looks the clip up through it, and makes the
// source that Play and Stop need. Play rewinds the tune by stopping it before starting it. The
// music's dip runs as a routine of this component, and without a music player the tune plays
// alone.
void JingleLoop::Attach(SoundManager& manager) {
    _manager = &manager;
    _source = &gameObject().AddComponent<engine::AudioSource>();
    _source->volume = volume;
    _source->spatialBlend = 0.5f;
    _source->SetClip(ClipNamed(clip));
}

std::shared_ptr<const engine::AudioClip> JingleLoop::ClipNamed(const std::string& name) const {
    const AudioClipInfo* info = _manager ? _manager->Find(name) : nullptr;
    return info ? info->Clip : nullptr;
}

void JingleLoop::Play() {
    if (!_source) return;
    _source->volume = volume;
    _source->Stop();
    _source->Play();
    if (IngameLoop* music = _manager->ingame) StartRoutine(music->MusicFader(fadeUpTime, pauseTime));
}

void JingleLoop::Stop() {
    if (_source && _source->IsPlaying()) _source->Stop();
}

} // namespace lanebound

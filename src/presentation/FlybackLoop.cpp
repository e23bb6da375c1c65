// The flypack loop and its hold on the music.
#include "presentation/FlybackLoop.h"

#include "presentation/IngameLoop.h"
#include "presentation/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void FlybackLoop::Attach(SoundManager& manager) {
    _manager = &manager;
    _source = &gameObject().AddComponent<engine::AudioSource>();
    _source->loop = true;
    _source->volume = flypackVolume;
    _source->spatialBlend = 0.0f;
    if (const AudioClipInfo* info = manager.Find(flypackLoop)) _source->SetClip(info->Clip);
}

void FlybackLoop::Play() {
    if (!_source) return;
    _source->volume = flypackVolume;
    _source->Play();
    if (IngameLoop* music = _manager->ingame) {
        // Scaled before the fader starts, because the fader climbs to ingameMusicVolume.
        music->ingameMusicVolume *= 0.5f;
        StartRoutine(music->MusicFader(fadeUpTime, pauseTime));
    }
}

void FlybackLoop::Stop() {
    if (!_source) return;
    if (_source->IsPlaying()) _source->Stop();
    if (IngameLoop* music = _manager->ingame) {
        music->ingameMusicVolume *= 2.0f;
        StartRoutine(music->MusicFader(fadeUpTime));
    }
}

} // namespace lanebound

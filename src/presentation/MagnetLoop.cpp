/*
 * Creates a looping audio source on its own object and drives it; Attach has to come first, since
 * Play and Stop do nothing without a source.
 */
#include "presentation/MagnetLoop.h"

#include "presentation/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void MagnetLoop::Attach(SoundManager& manager) {
    _source = &gameObject().AddComponent<engine::AudioSource>();
    _source->loop = true;
    _source->volume = magnetVolume;
    _source->spatialBlend = 0.5f;
    if (const AudioClipInfo* info = manager.Find(magnetLoop)) _source->SetClip(info->Clip);
}

void MagnetLoop::Play() {
    if (!_source) return;
    // Set before starting, so each run keeps one pitch, by default between 0.8 and 1.1.
    _source->pitch = _random.Range(magnetMinPitch, magnetMaxPitch);
    _source->Play();
}

void MagnetLoop::Stop() {
    if (_source && _source->IsPlaying()) _source->Stop();
}

} // namespace lanebound

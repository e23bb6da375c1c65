/*
 * Repeats a tick whose pitch follows a progress value: PlayCoinSound stores the progress and
 * starts one Tick routine, which reads `count` afresh for each tick until `playScore` is cleared.
 */
#include "presentation/ScoreCounterSoundPlayer.h"

#include "presentation/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace lanebound {

void ScoreCounterSoundPlayer::Awake() {
    _source = &gameObject().AddComponent<engine::AudioSource>();
    _source->volume = volume;
    _source->spatialBlend = 0.0f;
    if (SoundManager* sounds = SoundManager::Instance()) {
        if (const AudioClipInfo* info = sounds->Find(scoreSound)) _source->SetClip(info->Clip);
    }
}

void ScoreCounterSoundPlayer::PlayCoinSound(float countFactor) {
    count = countFactor;
    // The running routine picks up the new count itself; a second one would double the ticks.
    if (playScore) return;
    playScore = true;
    StartRoutine(Tick());
}

//   while ticking   a tick at 2^count, then stepDelay seconds
//   cleared         the closing tick at pitch 2
engine::Routine ScoreCounterSoundPlayer::Tick() {
    while (playScore) {
        // A count of 0 gives pitch 1, 0.5 about 1.41, 1 gives 2.
        PlayTick(std::exp2(count));
        co_await engine::WaitForSeconds(stepDelay);
    }
    PlayTick(2.0f);
}

void ScoreCounterSoundPlayer::PlayTick(float pitch) {
    if (!_source) return;
    _source->pitch = pitch;
    _source->Stop();
    _source->Play();
}

} // namespace lanebound

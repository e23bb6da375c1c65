// The rising tick of the game-over coin count-up: one tick every stepDelay seconds, its pitch
// 2^count (an octave over the whole count-up), and a closing tick an octave up.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace lanebound {

class ScoreCounterSoundPlayer : public engine::Component {
public:
    std::string scoreSound = "ScoreTick";
    float volume = 0.3f;
    float stepDelay = 0.0625f;
    // The count-up's progress, 0..1.
    float count = 0.0f;
    bool playScore = false;

    // Every frame of the count-up, with its progress; the first call starts the ticking.
    void PlayCoinSound(float countFactor);
    // The next tick is the closing one.
    void StopScoreSound() { playScore = false; }

    engine::AudioSource* scoreSource() const { return _source; }

    void Awake() override;

private:
    engine::Routine Tick();
    void PlayTick(float pitch);

    engine::AudioSource* _source = nullptr;
};

} // namespace lanebound

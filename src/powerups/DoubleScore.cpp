/*
 * Runs the double-score power-up: a shared game-data flag stays up while the registered timer has
 * time left and no stop is set, and After cleans up when the loop ends.
 */
#include "powerups/DoubleScore.h"

#include "powerups/PowerupGameLink.h"
#include "profile/GameDataInfo.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

DoubleScore* DoubleScore::Instance() {
    static engine::InstanceCache<DoubleScore> cache;
    return cache.Get();
}

engine::Routine DoubleScore::Begin() {
    PowerupGameLink& game = PowerupGameLink::Current();
    game.CountPickedUpPowerup();
    _isPause = false;
    stop = StopFlag::None;
    Powerup = game.RegisterPowerup(PropType::doubleMultiplier);
    GameDataInfo::Instance().doubleScore = true;
    // Kept because timeLeft shrinks: 12 s left of 30 gives a ratio of 0.4. A duration of 0 skips
    // the loop, so it is not divided by.
    const float duration = Powerup->timeLeft;
    // Nothing here lowers timeLeft; the loop relies on the shared timer being counted down
    // elsewhere.
    while (Powerup->timeLeft > 0.0f && stop == StopFlag::None) {
        ratio = Powerup->timeLeft / duration;
        co_yield engine::Routine::NextFrame;
    }
    After();
}

void DoubleScore::Reset() { GameDataInfo::Instance().doubleScore = false; }

void DoubleScore::After() {
    GameDataInfo::Instance().doubleScore = false;
    ratio = 0.0f;
    // A life stopped early still has time left and so ends without the sound.
    if (Powerup && Powerup->timeLeft <= 0.0f) PowerupGameLink::Current().PlaySound(powerDownSound);
}

} // namespace lanebound

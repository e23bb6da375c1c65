/*
 * Runs the double-coins power-up as one routine: it registers the pick-up, raises a shared
 * game-data flag, waits out its time and lowers the flag again.
 */
#include "powerups/DoubleCoins.h"

#include "powerups/PowerupGameLink.h"
#include "profile/GameDataInfo.h"

#include "engine/core/Time.h"
#include "engine/scene/InstanceCache.h"

namespace lanebound {

DoubleCoins* DoubleCoins::Instance() {
    static engine::InstanceCache<DoubleCoins> cache;
    return cache.Get();
}

engine::Routine DoubleCoins::Begin() {
    PowerupGameLink& game = PowerupGameLink::Current();
    game.CountPickedUpPowerup();
    GameDataInfo::Instance().DoubleCoins = true;
    // Only the starting time is taken from the registered timer; the countdown below is separate.
    left = game.RegisterPowerup(PropType::doubleCoins)->timeLeft;
    _isPause = false;
    stop = StopFlag::None;
    while (left > 0.0f && stop == StopFlag::None) {
        co_yield engine::Routine::NextFrame;
        // Subtracted after the yield, so frames in which a paused routine is not stepped cost no
        // time.
        left -= engine::Time::DeltaTime();
    }
    GameDataInfo::Instance().DoubleCoins = false;
    if (stop != StopFlag::StopImmediately) PowerupGameLink::Current().PlaySound(powerdown);
}

} // namespace lanebound

// The endless run's manager. So far it stages the intro (a frame, then the running state), the
// top menu, and the revive hand-back; fatal hits, dying and game over build on this.
#pragma once

#include "game/BaseGameManager.h"
#include "player/BasePlayer.h"

namespace lanebound {

class EndlessManager : public BaseGameManager {
public:
    // The scene's endless manager, found on first use and cached.
    static EndlessManager* Instance();

    engine::Routine Intro() override;
    bool IsDead() const override { return isDead; }
    // Hands a dead run back to the running state (the revive's last step).
    void ReviveNow(bool autoRevive);

    bool isDead = false;
    bool canRevive = false;
    bool isReadyForSlideinPowerups = false;
    BasePlayer::CriticalHitType hitType = BasePlayer::CriticalHitType::None;
    float runStartTime = 0.0f;
};

} // namespace lanebound

// The power-ups' view of the game, in force while it lives on the game controller's object: timers
// and counters go to the run statistics, sounds to the game's sounds.
#pragma once

#include "powerups/PowerupGameLink.h"

#include "engine/scene/Component.h"

namespace lanebound {

class GamePowerupLink : public engine::Component, public PowerupGameLink {
public:
    void Awake() override { PowerupGameLink::Install(this); }
    void OnDestroy() override { PowerupGameLink::Uninstall(this); }

    std::shared_ptr<ActiveProp> RegisterPowerup(PropType type) override;
    void CountPickedUpPowerup() override;
    void CountMagnetCoin() override;
    float NormalizedGameSpeed() const override;
    float LevelSpeed() const override;
    CharacterAttachmentCollection* Attachments() override;
    bool LastHitWasWater() const override;
    void PlaySound(const std::string& sound) override;
    void PauseAttachmentsInFlight() override;
    void ContinueAttachments() override;
};

} // namespace lanebound

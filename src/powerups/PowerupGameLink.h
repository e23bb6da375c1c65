// What the timed power-ups reach of the game above them: the run statistics' timers and counters,
// the game's speed, its sounds, its attachment collection and the last fatal hit. The game
// controller installs its own while it lives; without one (a bare scene, tests) the neutral
// answers below hold: timers of 0 s, nothing counted, silence, no collection.
#pragma once

#include "powerups/ActiveProp.h"

#include <memory>
#include <string>

namespace lanebound {

class CharacterAttachmentCollection;

class PowerupGameLink {
public:
    virtual ~PowerupGameLink() = default;

    // A new timer entry of the kind with its upgraded duration (replacing one of the same kind).
    virtual std::shared_ptr<ActiveProp> RegisterPowerup(PropType type) {
        auto entry = std::make_shared<ActiveProp>();
        entry->type = type;
        return entry;
    }
    // The run's pickedUpPowerups counter += 1.
    virtual void CountPickedUpPowerup() {}
    // The run's coinsCoinMagnet counter += 1.
    virtual void CountMagnetCoin() {}
    // The game's speed over its level's normal speed (1 at the start speed).
    virtual float NormalizedGameSpeed() const { return 1.0f; }
    // The runner's forward speed of the level, units per second.
    virtual float LevelSpeed() const { return 100.0f; }
    // The game's attachment collection (none without a game).
    virtual CharacterAttachmentCollection* Attachments() { return nullptr; }
    // The last fatal hit of the run was a fall into water.
    virtual bool LastHitWasWater() const { return false; }
    virtual void PlaySound(const std::string& /*sound*/) {}
    // A flight or a spring jump starts / ends: the attachments that ask for it pause / go on.
    virtual void PauseAttachmentsInFlight() {}
    virtual void ContinueAttachments() {}

    // The link in force; the neutral one when none is installed.
    static PowerupGameLink& Current();
    // Not owned; nullptr goes back to the neutral link. Uninstall only removes `link` if in force.
    static void Install(PowerupGameLink* link);
    static void Uninstall(PowerupGameLink* link);
};

} // namespace lanebound

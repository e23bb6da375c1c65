// The instantiated runner model's automatic-revive ability: characters whose ability is an
// automatic revive get a number of revives per run.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class CharacterModel : public engine::Component {
public:
    // The scene's current runner model, found on first use and cached (may be missing).
    static CharacterModel* Instance();

    // The character has the ability and revives left this run.
    bool CanAutoRevive() const { return autoRevive && ReviveCount > 0; }
    // Every run starts with the character's full count.
    void ResetAutoReviveCount() { ReviveCount = _reviveCount; }
    // Gives the model its character's ability and revive count.
    void SetAutoRevive(bool ability, int count) {
        autoRevive = ability;
        _reviveCount = ReviveCount = count;
    }

    bool autoRevive = false;
    int ReviveCount = 0;

private:
    int _reviveCount = 0;
};

} // namespace lanebound

// The statistics relay: turns the runner's moves, passed obstacles and stumbles into run
// statistics (whose setters report their own mission targets) and the bump missions.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace lanebound {

class Character;
class GameStats;

class CharacterStats : public engine::Component {
public:
    // Subscribes to the runner's events when its first frame starts.
    void Start() override;
    void OnDestroy() override;

    Character* character = nullptr;
    GameStats* stats = nullptr;

private:
    engine::WeakRef<Character> _subscribed;
    engine::EventHandle _changeTrack = 0, _jump = 0, _roll = 0, _passed = 0, _overTrain = 0, _stumble = 0;
};

} // namespace lanebound

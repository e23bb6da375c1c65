// One road lane of the menu scenery's traffic: spawning runs while the menu is shown.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class CarSpawner : public engine::Component {
public:
    // Starts / ends the traffic of this road lane.
    virtual void StartSpawn() { _spawning = true; }
    virtual void EndSpawn() { _spawning = false; }
    bool IsSpawning() const { return _spawning; }

private:
    bool _spawning = false;
};

} // namespace lanebound

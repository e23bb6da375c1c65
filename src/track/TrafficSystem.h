// The menu road's traffic-light cycle, switched on while the menu is staged and off for a run.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class TrafficSystem : public engine::Component {
public:
    // The scene's traffic system; made on an object "TrafficSystem" when the scene has none.
    static TrafficSystem* Instance();

    // Turn the light cycle on / off.
    void SetActive() { isActive = true; }
    void SetDisactive() { isActive = false; }

    bool isActive = false;
};

} // namespace lanebound

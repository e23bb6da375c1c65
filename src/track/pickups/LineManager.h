// The high coin lines currently laid (above the roofs): hidden while the runner is on the ground,
// shown by the spring jump, cleared by the flypack.
#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace lanebound {

class ObjectLine;

class LineManager : public engine::Component {
public:
    // The scene's manager; made on an object "LineManager" when the scene has none.
    static LineManager* Instance();

    void AddLine(ObjectLine& line);
    void RemoveLine(ObjectLine& line);
    // Shows or hides the coins of every registered high line.
    void ToggleLines(bool active);
    // Activates and removes the coins of every registered line and empties the register.
    void ClearTopLevelLines();
    void Reset() { topLevelPlaced.clear(); }

    std::vector<ObjectLine*> topLevelPlaced;
};

} // namespace lanebound

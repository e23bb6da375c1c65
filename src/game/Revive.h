// The revive: hands a dead endless run back to the running state. Clearing the obstacles ahead
// and placing the runner build on this.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class Revive : public engine::Component {
public:
    // The scene's revive, found on first use and cached.
    static Revive* Instance();

    // True when there is a dead endless run to revive.
    bool CanRevive() const;
    // Revives the dead endless run; false (and nothing changes) when there is none.
    bool SendRevive();
};

} // namespace lanebound

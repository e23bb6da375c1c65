// The chase camera component. The menu staging switches it off and the running state on; its
// follow behaviour (position, target, shakes) is built on top of this.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class CharacterCamera : public engine::Component {
public:
    // The scene's chase camera, found on first use and cached.
    static CharacterCamera* Instance();
};

} // namespace lanebound

// Plays its object's animation while the piece is alive.
#pragma once

#include "track/BaseO.h"

namespace engine {
class Animation;
}

namespace lanebound {

class AnimationActivator : public BaseO {
public:
    void Setup() override;
    void OnActivate() override;
    void OnDeactivate() override;

    engine::Animation* anim = nullptr;
};

} // namespace lanebound

// Plays every animation below it while the piece is alive.
#pragma once

#include "track/BaseO.h"

#include <vector>

namespace engine {
class Animation;
}

namespace lanebound {

class AnimationsActivator : public BaseO {
public:
    void Setup() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // Enables and plays (or stops and disables) one animation player.
    static void Switch(engine::Animation* anim, bool on);

    std::vector<engine::Animation*> animations;
};

} // namespace lanebound

// A triggered object that cross-fades to its trigger clip and plays its sound when the runner
// reaches the relay.
#pragma once

#include "track/TriggerO.h"

namespace lanebound {

class TriggerOAnimation : public TriggerO {
public:
    void TriggerOnEnter(engine::Collider& collider) override;

    std::string triggerClip;
    std::string triggerAudio;
};

} // namespace lanebound

// Mirrors its children across the piece's centre line at random each time the piece is laid.
#pragma once

#include "track/BaseO.h"

#include <vector>

namespace engine {
class Transform;
}

namespace lanebound {

class Mirror : public BaseO {
public:
    void Setup() override;
    // Multiplies every child's local x by a random sign; the sign accumulates over layings.
    void OnActivate() override;

    std::vector<engine::Transform*> children;
};

} // namespace lanebound

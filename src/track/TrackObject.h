// The track-object contract: components that must react when their piece comes alive or is
// recycled subscribe to the activate and deactivate lists of a TrackObject on their own object.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace lanebound {

class TrackObject : public engine::Component {
public:
    // Calls every activate callback in subscription order.
    void Activate() { OnActivate.Invoke(); }
    // Calls every deactivate callback in subscription order.
    void Deactivate() { OnDeactivate.Invoke(); }

    engine::Event<> OnActivate;
    engine::Event<> OnDeactivate;
};

// Marks the root of an obstacle that the helmet, revive or a halo may hide.
class FlagObject : public engine::Component {};

} // namespace lanebound

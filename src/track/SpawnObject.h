// The pooled object's component: a track object (activate / deactivate lists) plus the per-frame
// update its pool runs while it is handed out and the look-change broadcast.
#pragma once

#include "track/TrackObject.h"

namespace lanebound {

class Coin;

class SpawnObject : public TrackObject {
public:
    // Runs the per-frame callbacks; called by the owning pool while the object is handed out.
    void OnUpdate() { onUpdate.Invoke(); }
    // Tells the object its look changed (true = the double look).
    void OnSpawnedObjectChange(bool active) { onSpawnedObjectChange.Invoke(active); }

    engine::Event<> onUpdate;
    engine::Event<bool> onSpawnedObjectChange;
    // The coin this object is, when it is one (set by the coin): the magnet looks at every coin
    // handed out each frame and needs no type test to find it.
    Coin* coin = nullptr;
};

} // namespace lanebound

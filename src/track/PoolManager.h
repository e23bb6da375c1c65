// The registry of the scene's pools by name, and the broadcast of a look change (double coins)
// to every object a pool has handed out.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <map>
#include <string>

namespace lanebound {

class SpawnPool;

class PoolManager : public engine::Component {
public:
    // The scene's manager; made on an object "PoolManager" when the scene has none.
    static PoolManager* Instance();

    // A pool registered later under the same name replaces the earlier one.
    void AddSpawnPool(SpawnPool& pool);
    SpawnPool* GetSpawnPool(const std::string& name) const;
    // Starts the named pool's look change as a frame task; an unknown name does nothing.
    // The profile calls this with "Coin" whenever its double-coins flag changes.
    void ResetSpawnedObjects(const std::string& name, bool active);

    std::map<std::string, engine::WeakRef<SpawnPool>> pools;
};

} // namespace lanebound

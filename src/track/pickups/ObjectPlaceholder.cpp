/*
 * Places one object at its own position on activation, unless one is still held; deactivation
 * removes it and clears the pointer.
 */
#include "track/pickups/ObjectPlaceholder.h"

#include "engine/scene/Transform.h"

namespace lanebound {

void ObjectPlaceholder::OnActivate() {
    if (!HasPool() || spawnObject) return;
    spawnObject = PlaceCoin(transform().Position());
}

void ObjectPlaceholder::OnDeactivate() {
    if (!spawnObject) return;
    RemoveCoins();
    spawnObject = nullptr;
}

} // namespace lanebound

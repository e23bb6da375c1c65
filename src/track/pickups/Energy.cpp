/*
 * Counts an energy token when collected, and turns it through the update event of the SpawnObject
 * on its own object, which Setup finds or adds.
 */
#include "track/pickups/Energy.h"

#include "track/SpawnObject.h"
#include "track/TrackLinks.h"
#include "track/pickups/PickupParticles.h"
#include "track/pickups/PickupRotate.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

void Energy::Setup() {
    _spawnObject = gameObject().GetComponent<SpawnObject>();
    if (!_spawnObject) _spawnObject = &gameObject().AddComponent<SpawnObject>();
    // Bypasses IPickup::Setup; the OnDeactivate below hides the token instead.
    BaseO::Setup();
    _updateHandle = _spawnObject->onUpdate.Subscribe([this] { OnUpdate(); });
    if (!rotate) rotate = gameObject().GetComponent<PickupRotate>();
    OnDeactivate();
}

void Energy::OnDestroy() {
    // The handle is given back only while the SpawnObject lives, as it may be destroyed first.
    if (_spawnObject && !_spawnObject->IsDestroyed()) _spawnObject->onUpdate.Unsubscribe(&_updateHandle);
    BaseO::OnDestroy();
}

void Energy::OnUpdate() {
    if (rotate) rotate->TurnWhileRunnerNear();
}

void Energy::NotifyPickup(PickupParticles* pickupParticles) {
    if (!canPickup) return;
    TrackLinks::Game().Count(TrackGameLink::Counter::energy, 1);
    if (pickupParticles) pickupParticles->PickedupEnergy();
    IPickup::NotifyPickup(pickupParticles);
}

} // namespace lanebound

/*
 * Ties a coin to the SpawnObject on its own object, whose events drive its turning and its double
 * look. Setup records the local positions of pivot and glow, and OnActivate puts them back, so a
 * reused coin starts where it was built. Collecting credits the coin and its counters, then calls
 * the base, which hides the coin and blocks a second payout until the next activation.
 */
#include "track/pickups/Coin.h"

#include "track/SpawnObject.h"
#include "track/TrackLinks.h"
#include "track/pickups/Glow.h"
#include "track/pickups/PickupParticles.h"
#include "track/pickups/PickupRotate.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

void Coin::Setup() {
    if (transform().ChildCount() > 0) {
        pivot = transform().GetChild(0);
        initialPivotPosition = pivot->LocalPosition();
    }
    if (glow) initialGlowPosition = glow->transform().LocalPosition();
    _spawnObject = gameObject().GetComponent<SpawnObject>();
    if (!_spawnObject) _spawnObject = &gameObject().AddComponent<SpawnObject>();
    _spawnObject->coin = this;
    // IPickup::Setup is bypassed here; the OnDeactivate call below does its hiding, once the
    // events are wired.
    BaseO::Setup();
    _updateHandle = _spawnObject->onUpdate.Subscribe([this] { OnUpdate(); });
    _changeHandle = _spawnObject->onSpawnedObjectChange.Subscribe([this](bool active) { OnSpawnedObjectChange(active); });
    if (!rotate) rotate = gameObject().GetComponent<PickupRotate>();
    OnDeactivate();
}

void Coin::OnDestroy() {
    // The SpawnObject may be destroyed before the coin, and then there is nothing to unsubscribe
    // from. The back link is cleared only if it still points at this coin.
    if (_spawnObject && !_spawnObject->IsDestroyed()) {
        _spawnObject->onUpdate.Unsubscribe(&_updateHandle);
        _spawnObject->onSpawnedObjectChange.Unsubscribe(&_changeHandle);
        if (_spawnObject->coin == this) _spawnObject->coin = nullptr;
    }
    BaseO::OnDestroy();
}

void Coin::ShowDoubleLook(bool doubleLook) {
    if (meshRenderer) meshRenderer->SetEnabled(!doubleLook);
    if (doubleRender) doubleRender->SetEnabled(doubleLook);
}

void Coin::OnActivate() {
    IPickup::OnActivate();
    // A magnet may have pulled the coin's pivot and glow away.
    if (pivot) pivot->SetLocalPosition(initialPivotPosition);
    if (glow) glow->transform().SetLocalPosition(initialGlowPosition);
    // Must follow the base call, which enables meshRenderer: with double coins on, this turns it
    // off again in favour of doubleRender.
    ShowDoubleLook(TrackLinks::Profile().DoubleCoins());
}

void Coin::OnDeactivate() {
    IPickup::OnDeactivate();
    if (doubleRender) doubleRender->SetEnabled(false);
}

void Coin::OnUpdate() {
    if (rotate) rotate->TurnWhileRunnerNear();
}

void Coin::OnSpawnedObjectChange(bool active) {
    // ShowDoubleLook enables one of the two renderers, so without this test a collected or hidden
    // coin would reappear.
    if (canPickup) ShowDoubleLook(active);
}

void Coin::NotifyPickup(PickupParticles* pickupParticles) {
    if (!canPickup) return;
    TrackGameLink& game = TrackLinks::Game();
    TrackRunnerLink& runner = TrackLinks::Runner();
    game.AddCoins(TrackLinks::Profile().DoubleCoins() ? 2 : 1);
    if (runner.IsAboveGround()) game.Count(TrackGameLink::Counter::coinsInAir, 1);
    if (game.IsFlypackActive()) game.Count(TrackGameLink::Counter::coinsWithFlypack, 1);
    if (game.IsSpringJumpActive()) game.Count(TrackGameLink::Counter::coinsWithSpringJump, 1);
    switch (runner.Lane()) {
    case 0: game.Count(TrackGameLink::Counter::coinsCollectedOnLeftTrack, 1); break;
    case 1: game.Count(TrackGameLink::Counter::coinsCollectedOnCenterTrack, 1); break;
    case 2: game.Count(TrackGameLink::Counter::coinsCollectedOnRightTrack, 1); break;
    default: break;
    }
    if (pickupParticles) pickupParticles->PickedupCoin(*this);
    IPickup::NotifyPickup(pickupParticles);
}

} // namespace lanebound

/*
 * Activation and deactivation switch renderer, glow, collider and canPickup together, so a pickup
 * is shown and collectable or hidden and inert. Subclasses call NotifyPickup here last, since it
 * clears the flag they test.
 */
#include "track/pickups/IPickup.h"

#include "track/pickups/Glow.h"

namespace lanebound {

void IPickup::SetVisible(bool visible) {
    if (meshRenderer) meshRenderer->SetEnabled(visible);
    if (glow) glow->SetVisible(visible);
}

void IPickup::Setup() {
    BaseO::Setup();
    OnDeactivate();
}

void IPickup::OnActivate() {
    if (pickupCollider) pickupCollider->SetEnabled(true);
    SetVisible(true);
    canPickup = true;
}

void IPickup::OnDeactivate() {
    SetVisible(false);
    if (pickupCollider) pickupCollider->SetEnabled(false);
    canPickup = false;
}

void IPickup::NotifyPickup(PickupParticles* /*pickupParticles*/) {
    if (pickupCollider) pickupCollider->SetEnabled(false);
    OnDeactivate();
}

} // namespace lanebound

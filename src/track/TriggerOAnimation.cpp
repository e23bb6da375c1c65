/*
 * Filters relay entries by layer, then starts the clip and the sound independently of each other.
 */
#include "track/TriggerOAnimation.h"

#include "track/TrackLinks.h"
#include "track/TrackPhysics.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void TriggerOAnimation::TriggerOnEnter(engine::Collider& collider) {
    if (collider.gameObject().Layer() != TrackPhysics::LayerByName("Character")) return;
    // A missing clip only skips the 0.2 second blend; the sound still plays.
    if (anim && !triggerClip.empty() && anim->HasClip(triggerClip)) anim->CrossFade(triggerClip, 0.2f);
    if (!triggerAudio.empty()) TrackLinks::Game().PlaySound(triggerAudio, 1.0f);
}

} // namespace lanebound

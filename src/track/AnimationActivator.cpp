/*
 * Holds the one animation found on its own object and leaves the null check and the order of
 * switching to AnimationsActivator::Switch.
 */
#include "track/AnimationActivator.h"

#include "track/AnimationsActivator.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void AnimationActivator::Setup() {
    BaseO::Setup();
    anim = gameObject().GetComponent<engine::Animation>();
    // Keeps the animation stopped until the first activation.
    OnDeactivate();
}

void AnimationActivator::OnActivate() { AnimationsActivator::Switch(anim, true); }
void AnimationActivator::OnDeactivate() { AnimationsActivator::Switch(anim, false); }

} // namespace lanebound

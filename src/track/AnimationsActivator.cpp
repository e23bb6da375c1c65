/*
 * Collects the animations below the object once at set-up and switches them together;
 * AnimationActivator shares the static Switch for its single one.
 */
#include "track/AnimationsActivator.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void AnimationsActivator::Switch(engine::Animation* anim, bool on) {
    if (!anim) return;
    if (on) {
        anim->SetEnabled(true);
        // Without a clip name the player is enabled but nothing is started.
        if (!anim->clip.empty()) anim->Play(anim->clip);
    } else {
        anim->Stop();
        anim->SetEnabled(false);
    }
}

void AnimationsActivator::Setup() {
    BaseO::Setup();
    // An animation added below the object later is not switched.
    animations = gameObject().GetComponentsInChildren<engine::Animation>(true);
    OnDeactivate();
}

void AnimationsActivator::OnActivate() {
    for (engine::Animation* a : animations) Switch(a, true);
}

void AnimationsActivator::OnDeactivate() {
    for (engine::Animation* a : animations) Switch(a, false);
}

} // namespace lanebound

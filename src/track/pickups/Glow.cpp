/*
 * Switches a renderer and an animation together, looking the animation up from its own object on
 * waking when none was assigned.
 */
#include "track/pickups/Glow.h"

#include "track/AnimationsActivator.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void Glow::Awake() {
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animation>(true);
}

void Glow::SetVisible(bool visible) {
    if (meshRenderer) {
        meshRenderer->SetEnabled(visible);
        SetEnabled(visible);
    }
    AnimationsActivator::Switch(anim, visible);
}

} // namespace lanebound

#include "track/pickups/Glow.h"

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
    if (anim) {
        if (visible) {
            anim->SetEnabled(true);
            if (!anim->clip.empty()) anim->Play(anim->clip);
        } else {
            anim->Stop();
            anim->SetEnabled(false);
        }
    }
}

} // namespace lanebound

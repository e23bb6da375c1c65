/*
 * Places a relay trigger in front of an object and runs its idle clip from OnActivate to
 * OnDeactivate, while entering the relay calls the virtual TriggerOnEnter.
 */
#include "track/TriggerO.h"

#include "track/OnTriggerObject.h"
#include "track/TrackLinks.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void TriggerO::Setup() {
    if (onTrigger) onTrigger->OnEnter.Subscribe([this](engine::Collider& c) { TriggerOnEnter(c); });
    BaseO::Setup();
    // Starts out with the idle clip stopped.
    OnDeactivate();
}

void TriggerO::OnActivate() {
    if (!onTrigger) return;
    float speed = TrackLinks::Game().CurrentSpeed();
    // A standing runner would put the relay at distance 0, so the minimum speed stands in.
    if (speed <= 0.0f) speed = TrackLinks::Game().MinimumNormalSpeed();
    // At speed 30 and interval 1.5 the relay sits at z -45.
    onTrigger->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -speed * interval));
    if (anim && !idleClip.empty() && anim->HasClip(idleClip)) {
        anim->SetEnabled(true);
        anim->Play(idleClip);
    }
}

void TriggerO::OnDeactivate() {
    if (!onTrigger || !anim) return;
    anim->Stop();
    anim->SetEnabled(false);
}

void TriggerO::TriggerOnEnter(engine::Collider& /*collider*/) {}

} // namespace lanebound

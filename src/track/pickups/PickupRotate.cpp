#include "track/pickups/PickupRotate.h"

#include "track/TrackLinks.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace lanebound {

void PickupRotate::Setup() {
    BaseO::Setup();
    SetEnabled(false);
}

void PickupRotate::OnActivate() {
    z = transform().Position().z;
    SetEnabled(true);
}

void PickupRotate::OnDeactivate() { SetEnabled(false); }

void PickupRotate::PhasedRotate() {
    if (!target) return;
    const float degrees = engine::Time::GameTime() * speed + z * rotatePhase;
    target->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void PickupRotate::TurnWhileRunnerNear() {
    if (!Enabled()) return;
    if (TrackLinks::Runner().Z() < z + 50.0f) {
        PhasedRotate();
    } else {
        SetEnabled(false);
    }
}

} // namespace lanebound

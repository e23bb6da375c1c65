#include "track/pickups/PickupRotate.h"

#include "track/TrackLinks.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace lanebound {

namespace {
// Beyond the laid track ahead (700): every pickup of the pieces turns; only a trail further out waits.
constexpr float TURN_AHEAD = 800.0f;
} // namespace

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
    const float runnerZ = TrackLinks::Runner().Z();
    if (runnerZ >= z + 50.0f) {
        SetEnabled(false);
        return;
    }
    // The turn is a function of time and place, so a pickup far out of sight (a flight's trail
    // reaches 2000 units ahead) need not be turned until the runner comes near.
    if (runnerZ > z - TURN_AHEAD) PhasedRotate();
}

} // namespace lanebound

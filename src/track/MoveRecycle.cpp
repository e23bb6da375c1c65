/*
 * Runs one routine per activation that sets the object's world x from a triangle wave between two
 * lanes. Deactivation stops it and leaves the object where it is.
 */
#include "track/MoveRecycle.h"

#include "track/Track.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace lanebound {

void MoveRecycle::Setup() {
    BaseO::Setup();
    OnDeactivate();
}

float MoveRecycle::CurveX(float t) const {
    const Track* track = Track::Instance();
    const float from = track ? track->GetTrackPosX(begin) : 20.0f * static_cast<float>(begin - 1);
    const float to = track ? track->GetTrackPosX(end) : 20.0f * static_cast<float>(end - 1);
    const float half = duration * 0.5f;
    if (half <= 0.0f) return from;
    // With duration 2, t = 0.5 and t = 1.5 both give k = 0.5, halfway out and halfway back.
    const float k = t < half ? t / half : (duration - t) / half;
    return from + (to - from) * k;
}

void MoveRecycle::OnActivate() {
    // Ends a routine still running, so two never move the object at once.
    OnDeactivate();
    moving = StartRoutine(Swing());
}

void MoveRecycle::OnDeactivate() {
    if (moving) StopRoutine(moving);
    moving = 0;
}

engine::Routine MoveRecycle::Swing() {
    const glm::vec3 rest = transform().Position();
    float t = 0.0f;
    for (;;) {
        // A zero duration skips fmod, which would yield NaN.
        t = duration > 0.0f ? std::fmod(t + engine::Time::DeltaTime(), duration) : 0.0f;
        transform().SetPosition(glm::vec3(CurveX(t), rest.y, rest.z));
        co_yield engine::Routine::NextFrame;
    }
}

} // namespace lanebound

#include "player/Speed.h"

#include "engine/core/Time.h"

namespace lanebound {

void Speed::Awake() { currentLevelSpeed = currentSpeed = SetSpeed(0.0f); }

void Speed::Intro() {
    internalStartTime = engine::Time::GameTime();
    currentLevelSpeed = currentSpeed = SetSpeed(0.0f);
}

void Speed::OnUpdate() { currentLevelSpeed = SetSpeed(engine::Time::GameTime() - internalStartTime); }

float Speed::SetSpeed(float t) const {
    if (t >= _speed.rampUpDuration) return _speed.max;
    return _speed.min + (_speed.max - _speed.min) * t / _speed.rampUpDuration;
}

} // namespace lanebound

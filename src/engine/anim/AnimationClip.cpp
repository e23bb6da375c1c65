// Clip data: length, wrap mode and the ordered event list.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : _name(std::move(name)), _wrapMode(wrapMode) {
    SetLength(length);
}

void AnimationClip::SetLength(float seconds) { _length = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

AnimationClip& AnimationClip::AddEvent(float time, std::string name, std::function<void()> callback) {
    const float t = std::isfinite(time) ? std::clamp(time, 0.0f, _length) : 0.0f;
    // upper_bound keeps events of equal time in the order they were added.
    auto at = std::upper_bound(_events.begin(), _events.end(), t,
                               [](float value, const AnimationEvent& e) { return value < e.time; });
    _events.insert(at, AnimationEvent{t, std::move(name), std::move(callback)});
    return *this;
}

} // namespace engine

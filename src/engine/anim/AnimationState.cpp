// Time bookkeeping of one clip state: wrapping, pass ends and weight fades.
#include "engine/anim/AnimationState.h"

#include <cmath>
#include <limits>

namespace engine {

// wrapMode is declared before _clip, so it is initialised from the parameter while that is still
// intact; reordering those members would read a moved-from clip.
AnimationState::AnimationState(std::string name, AnimationClip clip)
    : wrapMode(clip.GetWrapMode()), _name(std::move(name)), _clip(std::move(clip)) {}

float AnimationState::NormalizedTime() const { return Length() > 0.0f ? time / Length() : 0.0f; }

void AnimationState::SetNormalizedTime(float normalized) {
    if (std::isfinite(normalized)) time = normalized * Length();
}

float AnimationState::WrappedTime() const {
    const float length = Length();
    if (length <= 0.0f) return 0.0f;
    switch (wrapMode) {
    // fmod keeps the sign of time, so time below zero is shifted up by one length: with length 2,
    // -0.5 shows 1.5. A time of exactly 2 shows 0.
    case WrapMode::Loop: {
        const float t = std::fmod(time, length);
        return t < 0.0f ? t + length : t;
    }
    // One full cycle is there and back, two lengths. With length 2, time 3 lies on the way back
    // and shows 4 - 3 = 1.
    case WrapMode::PingPong: {
        float t = std::fmod(time, 2.0f * length);
        if (t < 0.0f) t += 2.0f * length;
        return t <= length ? t : 2.0f * length - t;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return time < 0.0f ? 0.0f : (time > length ? length : time);
}

float AnimationState::TimeToPassEnd() const {
    const float length = Length();
    if (speed == 0.0f) return std::numeric_limits<float>::infinity();
    if (length <= 0.0f) return 0.0f;
    // Cycling modes look for the next multiple of the length strictly beyond time. With length 2,
    // time 5 and speed 2 the pass ends at 6, in 0.5 s; at speed -2 it ends at 4. Standing exactly
    // on 4 gives 6 or 2, so a new pass starts with its whole length ahead.
    const bool cycles = wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong;
    if (speed > 0.0f) {
        const float end = cycles ? (std::floor(time / length) + 1.0f) * length : length;
        return (end - time) / speed;
    }
    const float start = cycles ? std::ceil(time / length - 1.0f) * length : 0.0f;
    return (time - start) / -speed;
}

void AnimationState::Restart() {
    time = speed < 0.0f ? Length() : 0.0f;
    enabled = true;
    _fresh = true;
    ++_playId;
}

// A fade length that is zero, negative or not finite sets the weight at once. _stopWhenFaded is
// stored before that, so the next StepFade can still report the stop.
void AnimationState::FadeTo(float target, float fadeLength, bool stopAtZero) {
    _fadeTarget = target;
    _stopWhenFaded = stopAtZero;
    if (!(fadeLength > 0.0f) || !std::isfinite(fadeLength)) {
        weight = target;
        _fadeRate = 0.0f;
        return;
    }
    // A fade covers the whole distance to its target in fadeLength, whatever the weight now.
    _fadeRate = std::abs(target - weight) / fadeLength;
    if (_fadeRate == 0.0f) _fadeRate = 1.0f / fadeLength;
}

bool AnimationState::StepFade(float dt) {
    if (_fadeRate > 0.0f) {
        const float step = _fadeRate * dt;
        // Landing exactly on the target keeps a long frame from overshooting it.
        if (std::abs(_fadeTarget - weight) <= step) {
            weight = _fadeTarget;
            _fadeRate = 0.0f;
        } else {
            weight += weight < _fadeTarget ? step : -step;
        }
    }
    return _stopWhenFaded && _fadeRate == 0.0f && weight <= 0.0f;
}

} // namespace engine

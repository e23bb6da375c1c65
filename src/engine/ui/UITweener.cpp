// Tween timing, direction, styles and easing.
#include "engine/ui/UITweener.h"

#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Float frame deltas summed over a duration can fall a hair short of it; within this the end counts as reached.
constexpr double END_TOLERANCE = 1e-5;

// Four parabolic arcs, each shifted so that it meets its neighbour at 1. The first reaches 1 at t
// = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375 before returning to 1.
float BounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
} // namespace

float UITweener::Ease(Method m, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (m) {
    case Method::Linear: return t;
    case Method::EaseIn: return 1.0f - std::cos(t * glm::half_pi<float>());
    case Method::EaseOut: return std::sin(t * glm::half_pi<float>());
    case Method::EaseInOut: return 0.5f - 0.5f * std::cos(t * glm::pi<float>());
    case Method::BounceIn: return 1.0f - BounceOut(1.0f - t);
    case Method::BounceOut: return BounceOut(t);
    }
    return t;
}

// Leaves the factor alone, so reversing halfway runs back from there, but the full delay is waited
// out again. Enabling the tween is what registers it with the UI system.
void UITweener::Play(bool forward) {
    _forward = forward;
    _delayLeft = delay;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    _factor = _forward ? 0.0 : 1.0;
    _delayLeft = delay;
    Sample(static_cast<float>(_factor));
}

void UITweener::Sample(float t) { OnUpdate(Ease(method, t)); }

void UITweener::Advance(float dt) {
    if (_delayLeft > 0.0f) {
        _delayLeft -= dt;
        // With 0.1 s of delay left and a frame of 0.25 s, the remainder is -0.15, so 0.15 s goes
        // to the tween.
        if (_delayLeft > 0.0f) return;
        // The part of the frame past the delay already counts towards the tween.
        dt = -_delayLeft;
        _delayLeft = 0.0f;
    }
    // A duration of zero or less makes one step cover the whole range.
    const double step = duration > 0.0f ? static_cast<double>(dt) / duration : 1.0;
    _factor += _forward ? step : -step;

    bool finished = false;
    if (style == Style::Once) {
        if (_forward ? _factor >= 1.0 - END_TOLERANCE : _factor <= END_TOLERANCE) {
            _factor = _forward ? 1.0 : 0.0;
            finished = true;
        }
    } else if (style == Style::Loop) {
        // Wraps 1.25 to 0.25 and -0.25 to 0.75, keeping the overshoot so the loop does not drift.
        // Exactly 1 is left as it is.
        if (_factor > 1.0) _factor -= std::floor(_factor);
        if (_factor < 0.0) _factor += std::ceil(-_factor);
    } else {
        // Ping-pong bounces off either end and keeps going the other way.
        if (_factor > 1.0) {
            // Reflects the overshoot: 1.25 becomes 0.75. A step longer than the range can still
            // land outside it, as 2.5 becomes -0.5, and the clamp below catches that.
            _factor = 2.0 - _factor;
            _forward = false;
        } else if (_factor < 0.0) {
            _factor = -_factor;
            _forward = true;
        }
    }
    _factor = std::clamp(_factor, 0.0, 1.0);
    Sample(static_cast<float>(_factor));
    if (finished) {
        // Disabling comes before the event, so a listener that plays this tween again is not
        // switched off afterwards.
        SetEnabled(false);
        OnFinished.Invoke(*this);
    }
}

void UITweener::OnEnable() {
    if (auto* system = world().FindService<UISystem>()) system->Register(*this);
}

void UITweener::OnDisable() {
    if (auto* system = world().FindService<UISystem>()) system->Unregister(*this);
}

} // namespace engine

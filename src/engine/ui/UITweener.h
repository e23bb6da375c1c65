// Base of the tweens: a value moved from `from` to `to` over `duration` seconds after `delay`,
// shaped by an easing method, played forward or in reverse. Tweens advance in the UI phase by
// game time (frozen while paused) unless ignoreTimeScale is set, as pause menus need.
//
// Frame by frame, for PlayForward() called during frame N with duration d at a fixed step dt:
//   frames N .. N+k-1   factor = (i + 1) * dt / d   (k = d / dt frames in all)
//   frame  N+k-1        factor reaches 1: the end value is applied, the tween (style Once)
//                       disables itself and OnFinished fires, once.
// A delay holds the factor at its start for delay seconds first.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class UITweener : public Component {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };

    float duration = 1.0f;
    float delay = 0.0f;
    Method method = Method::Linear;
    Style style = Style::Once;
    bool ignoreTimeScale = false;
    // Raised when a Once tween reaches its end in the direction it plays.
    Event<UITweener&> OnFinished;

    // Plays towards `to` (forward) or `from` (reverse) from wherever the tween stands, enabling it.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Puts the tween at its start for the current direction and applies that value.
    void ResetToBeginning();
    // 0 at `from`, 1 at `to`.
    float TweenFactor() const { return static_cast<float>(_factor); }
    bool IsPlayingForward() const { return _forward; }
    // Applies the value for factor t in [0, 1], eased.
    void Sample(float t);

    // Advances by dt seconds; the UI system calls it once per frame while the tween is enabled.
    void Advance(float dt);

    // The eased value of a linear factor.
    static float Ease(Method method, float t);

    // Gets or adds a tween of type T on the object, sets its duration and plays it forward from
    // its beginning.
    template <typename T>
    static T& Begin(GameObject& object, float duration) {
        T* tween = object.GetComponent<T>();
        if (!tween) tween = &object.AddComponent<T>();
        tween->duration = duration;
        tween->_forward = true;
        tween->ResetToBeginning();
        tween->Play(true);
        return *tween;
    }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Applies the eased factor (0 = from, 1 = to; bounces may overshoot) to the target.
    virtual void OnUpdate(float easedFactor) = 0;

private:
    double _factor = 0.0;
    float _delayLeft = 0.0f;
    bool _forward = true;
};

} // namespace engine

// The playing state of one clip inside an Animation player: its time, speed, weight and layer.
// Game code reads and tweaks it through Animation::operator[] (speed, weight, time, enabled).
#pragma once

#include "engine/anim/AnimationClip.h"

#include <cstdint>
#include <string>

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, AnimationClip clip);

    // The name the clip was added under (may differ from the clip's own name).
    const std::string& Name() const { return _name; }
    AnimationClip& Clip() { return _clip; }
    const AnimationClip& Clip() const { return _clip; }
    float Length() const { return _clip.Length(); }

    // Playback rate; 1 is the clip's own pace, 0 holds it, negative plays it backwards.
    float speed = 1.0f;
    // Seconds into the clip; runs past the length for Loop and PingPong (one length per pass).
    float time = 0.0f;
    // Blend weight in [0, 1]; cross-fades move it over time.
    float weight = 0.0f;
    // States of the same layer replace each other on Play and CrossFade.
    int layer = 0;
    // A playing state advances and fires its events; Once clips switch it off at their end.
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Once;

    // time / length (0 for a clip of no length).
    float NormalizedTime() const;
    void SetNormalizedTime(float normalized);
    // The position inside [0, length] that time shows, after wrapping.
    float WrappedTime() const;
    // Game seconds until the current pass ends at the present speed (infinite at speed 0).
    float TimeToPassEnd() const;

private:
    friend class Animation;

    // Restarts from the beginning; a new play id lets a running event loop notice it.
    void Restart();
    // Moves weight towards the fade target; returns true when a fade-out has reached 0.
    bool StepFade(float dt);
    void FadeTo(float target, float fadeLength, bool stopAtZero);

    std::string _name;
    AnimationClip _clip;
    float _fadeTarget = 0.0f;
    float _fadeRate = 0.0f; // weight per second; 0 means no fade running
    bool _stopWhenFaded = false;
    bool _fresh = false;    // just (re)started: events at time 0 are still ahead
    bool _removed = false;  // removed while the player was advancing; dropped afterwards
    std::uint64_t _playId = 0;
};

} // namespace engine

// A named animation clip as the player sees it: a length in seconds, a default wrap mode and
// events at clip times. Poses and curves belong to the renderer; the player only keeps time.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class WrapMode {
    Once,          // plays to the end, then stops and rewinds
    Loop,          // starts over at the end
    ClampForever,  // holds the last pose and keeps playing
    PingPong,      // runs back and forth between start and end
};

// Something that happens at a clip time: the callback runs on the frame thread when the clip
// time passes it (once per pass), and the owning Animation raises OnClipEvent with its name.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
    std::function<void()> callback;
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Seconds at speed 1; never negative.
    float Length() const { return _length; }
    void SetLength(float seconds);
    WrapMode GetWrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode mode) { _wrapMode = mode; }

    // Adds an event; times are clamped into [0, length]. Events stay ordered by time.
    AnimationClip& AddEvent(float time, std::string name, std::function<void()> callback = {});
    const std::vector<AnimationEvent>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }

private:
    std::string _name;
    float _length = 0.0f;
    WrapMode _wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> _events;
};

} // namespace engine

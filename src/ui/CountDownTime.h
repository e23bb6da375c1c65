// A label that counts down one of the two chest timers (1: the silver chest's unlock, anything
// else: the copper chest's wait) in its format ({0} hours, {1} minutes, {2} seconds of the time
// left, written {0:00} for two digits). It grows in when it starts and shrinks away when it ends
// (its height scale between 0 and 1 over `duration`), and tells its owner when the shown second
// changes and once when the time is up.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <chrono>
#include <string>

namespace lanebound {

class CountDownTime : public engine::Component {
public:
    static constexpr int SILVER = 1;
    static constexpr int COPPER = 0;

    std::string format = "{0:00}:{1:00}:{2:00}";
    float duration = 1.0f;
    bool willAnimate = true;

    // The remaining whole seconds changed (the time left is passed).
    engine::Event<std::chrono::seconds> onRefreshWhenTimeUpdate;
    // The time left reached zero.
    engine::Event<> onRefreshWhenTimeEnd;

    // Unless counting already: shows itself and counts timer `id` from now on.
    void StartCount(int id);
    // When counting: stops and shrinks away.
    void EndCount();
    bool IsCounting() const { return _counting; }

    // The format filled with the hours, minutes and seconds of `left` (never below zero).
    static std::string Format(const std::string& format, std::chrono::seconds left);

    void Update() override;

private:
    std::chrono::seconds TimeLeft() const;
    void Animate();

    int _id = COPPER;
    bool _counting = false;
    long long _lastShown = -1;
    // +1 growing in, -1 shrinking away, 0 still.
    int _animating = 0;
};

} // namespace lanebound

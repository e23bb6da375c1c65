// Turns the first touch, frame by frame, into swipes and taps: a swipe is recognised the moment
// the finger has gone far enough, one touch gives at most one swipe, and a touch that lifts
// without one is a tap.
#pragma once

#include "game/Swipe.h"
#include "player/SwipeDir.h"

#include "engine/input/Touch.h"

#include <glm/vec3.hpp>

#include <optional>

namespace lanebound {

// Swipe settings, tuned by the scene.
struct SwipeInfo {
    float distanceMin = 0.1f;       // world units at depth 2 in front of the main camera
    float doubleTapDuration = 0.3f; // s
};

class SwipeReader {
public:
    // What one frame's touch amounted to: a swipe, a tap, or nothing.
    struct Gesture {
        SwipeDir swipe = SwipeDir::None;
        bool tap = false;
    };

    // The settings are read at every use, so the scene may change them at any time.
    explicit SwipeReader(const SwipeInfo& settings) : _settings(settings) {}

    // Follows the touch read this frame at game time `now`:
    //   began                      a new gesture starts at the touch
    //   moved / ended / cancelled  the gesture is analysed; a direction is the result and tracking
    //                              stops, so the rest of that touch gives nothing
    //   ended, still tracked       not a swipe: a tap
    Gesture Read(const engine::Touch& touch, float now);
    // Records a tap at game time `now`; true when it came less than doubleTapDuration after the
    // tap before it.
    bool RecordTap(float now);
    // The direction of a finished or moving gesture, or None when it is too short in the world.
    SwipeDir AnalyzeSwipe(const Swipe& gesture) const;
    // Screen-pixel drag to direction; ties go to the earlier of Up, Down, Left, Right.
    static SwipeDir DirectionOf(const glm::vec3& screenDelta);

private:
    const SwipeInfo& _settings;
    std::optional<Swipe> _currentSwipe;
    float _lastTapTime = 0.5f;
};

} // namespace lanebound

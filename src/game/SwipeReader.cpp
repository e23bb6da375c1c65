// The touch gesture recogniser: the phases of one touch into a swipe or a tap, and the drag into
// a direction.
#include "game/SwipeReader.h"

#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

namespace lanebound {

SwipeReader::Gesture SwipeReader::Read(const engine::Touch& touch, float now) {
    using Phase = engine::TouchPhase;
    Gesture gesture;
    const glm::vec3 position(touch.position, 0.0f);
    if (touch.phase == Phase::Began) {
        Swipe started;
        started.start = started.end = position;
        started.startTime = started.endTime = now;
        _currentSwipe = started;
    }
    const bool moving =
        touch.phase == Phase::Moved || touch.phase == Phase::Ended || touch.phase == Phase::Canceled;
    if (moving && _currentSwipe) {
        _currentSwipe->end = position;
        _currentSwipe->endTime = now;
        gesture.swipe = AnalyzeSwipe(*_currentSwipe);
        if (gesture.swipe != SwipeDir::None) _currentSwipe.reset();
    }
    // Still tracked when it lifts: it was analysed just above and came out too short.
    if (touch.phase == Phase::Ended && _currentSwipe) {
        gesture.tap = true;
        _currentSwipe.reset();
    }
    return gesture;
}

bool SwipeReader::RecordTap(float now) {
    const bool second = now < _lastTapTime + _settings.doubleTapDuration;
    _lastTapTime = now;
    return second;
}

// Too short in the world (2 units in front of the main camera) is no swipe; otherwise the screen
// drag decides the direction.
SwipeDir SwipeReader::AnalyzeSwipe(const Swipe& gesture) const {
    constexpr float DEPTH = 2.0f;
    glm::vec3 start = gesture.start;
    glm::vec3 end = gesture.end;
    // Without a main camera the drag is measured in pixels.
    if (const engine::Camera* camera = engine::Camera::Main()) {
        start = camera->ScreenToWorldPoint({gesture.start.x, gesture.start.y, DEPTH});
        end = camera->ScreenToWorldPoint({gesture.end.x, gesture.end.y, DEPTH});
    }
    if (glm::length(end - start) < _settings.distanceMin) return SwipeDir::None;
    return DirectionOf(gesture.end - gesture.start);
}

SwipeDir SwipeReader::DirectionOf(const glm::vec3& d) {
    const SwipeDir order[] = {SwipeDir::Up, SwipeDir::Down, SwipeDir::Left, SwipeDir::Right};
    const float projection[] = {d.y, -d.y, -d.x, d.x};
    SwipeDir result = SwipeDir::None;
    float best = 0.0f;
    // Strictly greater: a tie goes to the earlier direction.
    for (int i = 0; i < 4; ++i) {
        if (projection[i] > best) {
            best = projection[i];
            result = order[i];
        }
    }
    return result;
}

} // namespace lanebound

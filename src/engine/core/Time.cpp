#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float realDelta) {
    Clock& c = State();
    if (realDelta < 0.0f) realDelta = 0.0f;
    c.unscaledDeltaTime = realDelta;
    c.deltaTime = realDelta * c.timeScale;
    // Accumulate in double so long runs keep sub-millisecond precision.
    c.gameTimeAccurate += c.deltaTime;
    c.gameTime = static_cast<float>(c.gameTimeAccurate);
    c.realTime += realDelta;
    ++c.frameCount;
}

void Time::Reset(float fixedDeltaTime) {
    State() = Clock{};
    State().fixedDeltaTime = fixedDeltaTime;
}

} // namespace engine

// The timer of a running power-up, shared between the run statistics (which count it down) and
// the attachment that reads and ends on it.
#pragma once

#include "profile/PropType.h"

namespace lanebound {

// A timed power-up that is running: kind, seconds left, and the game time it started.
struct ActiveProp {
    PropType type = PropType::_notset;
    float timeLeft = 0.0f;
    float timeActivated = 0.0f;
};

} // namespace lanebound

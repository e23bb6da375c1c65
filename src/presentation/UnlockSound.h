// The jingle of a reward celebration (an unlock, a new record's prize).
#pragma once

#include "presentation/JingleLoop.h"

namespace lanebound {

class UnlockSound : public JingleLoop {
public:
    UnlockSound() : JingleLoop("UnlockJingle", 3.0f, 4.0f) {}
};

} // namespace lanebound

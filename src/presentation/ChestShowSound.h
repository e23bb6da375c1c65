// The jingle of a chest's reward shown.
#pragma once

#include "presentation/JingleLoop.h"

namespace lanebound {

class ChestShowSound : public JingleLoop {
public:
    ChestShowSound() : JingleLoop("ChestShowJingle", 3.0f, 4.0f) {}
};

} // namespace lanebound

// The jingle of a chest opening.
#pragma once

#include "presentation/JingleLoop.h"

namespace lanebound {

class ChestOpenSound : public JingleLoop {
public:
    ChestOpenSound() : JingleLoop("ChestOpenJingle", 3.0f, 4.0f) {}
};

} // namespace lanebound

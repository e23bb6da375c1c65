// The revive jingle.
#pragma once

#include "presentation/JingleLoop.h"

namespace lanebound {

class ReviveLoop : public JingleLoop {
public:
    ReviveLoop() : JingleLoop("ReviveJingle", 1.0f, 2.0f) {}
};

} // namespace lanebound

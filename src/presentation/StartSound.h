// The run-start jingle: the endless tune, or the race tune after SwitchClip(false).
#pragma once

#include "presentation/JingleLoop.h"

namespace lanebound {

class StartSound : public JingleLoop {
public:
    StartSound() : JingleLoop("StartJingle", 1.0f, 2.0f) {}
    std::string raceSound = "RaceStartJingle";

    void SwitchClip(bool endless);
};

} // namespace lanebound

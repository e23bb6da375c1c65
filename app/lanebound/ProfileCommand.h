// "lanebound profile show" and "lanebound profile check": the save file of the data folder as
// JSON on standard output, for support and black-box tests. Neither changes the folder.
#pragma once

#include "engine/app/Engine.h"

#include <string>

namespace lanebound {

class ProfileCommand {
public:
    // "show": the loaded profile; "check": each save slot's state. The exit code.
    static int Run(const std::string& action, const engine::EngineConfig& config);
};

} // namespace lanebound

// Where an installed or a built game finds its data: the executable's own folder first, so a
// package unpacked anywhere (or a build tree, which mirrors the installed layout) uses its own
// copy, then the folder the install prefix names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lanebound {

class InstallLayout {
public:
    // The folder the running executable lies in (empty when the system cannot tell).
    static std::filesystem::path ExecutableFolder();
    // The candidates for the game data, best first: <executable>/../share/lanebound/Resources,
    // then <prefix>/share/lanebound/Resources.
    static std::vector<std::filesystem::path> ResourceCandidates();
    // The first candidate that is a folder; the first candidate when none is (the loader then
    // names what is missing).
    static std::string ResourcesFolder();
};

} // namespace lanebound

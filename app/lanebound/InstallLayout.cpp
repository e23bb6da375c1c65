// The game data's place relative to the executable, then under the install prefix.
#include "InstallLayout.h"

#include <system_error>

namespace lanebound {

namespace {

// share/lanebound/Resources below a prefix, as the install rules lay it out.
const std::filesystem::path DATA_BELOW_PREFIX = std::filesystem::path(LANEBOUND_INSTALL_DATADIR) / "Resources";

} // namespace

std::filesystem::path InstallLayout::ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::vector<std::filesystem::path> InstallLayout::ResourceCandidates() {
    std::vector<std::filesystem::path> candidates;
    const std::filesystem::path folder = ExecutableFolder();
    if (!folder.empty()) candidates.push_back((folder.parent_path() / DATA_BELOW_PREFIX).lexically_normal());
    candidates.push_back(std::filesystem::path(LANEBOUND_INSTALL_PREFIX) / DATA_BELOW_PREFIX);
    return candidates;
}

std::string InstallLayout::ResourcesFolder() {
    const std::vector<std::filesystem::path> candidates = ResourceCandidates();
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) return candidate.string();
    }
    return candidates.front().string();
}

} // namespace lanebound

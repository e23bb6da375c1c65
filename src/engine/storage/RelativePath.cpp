// Splitting and checking of relative paths for the resources and data folders.
#include "engine/storage/RelativePath.h"

namespace engine {

std::optional<std::vector<std::string>> SplitRelativePath(std::string_view path) {
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        // ':' would name a drive or an alternate stream on some systems; no asset uses it.
        if (part == ".." || part.find(':') != std::string_view::npos || part.find('\0') != std::string_view::npos)
            return std::nullopt;
        parts.emplace_back(part);
    }
    return parts;
}

} // namespace engine

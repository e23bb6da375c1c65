// Splitting of the relative paths that resources and the data folder accept. Both must stay inside
// their folder, so a path that is absolute or climbs with ".." is refused here, in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The components of a relative path ('/' or '\' separated; "." and empty parts dropped).
// Empty when the path is absolute, names a drive, climbs with "..", or holds a NUL.
// An empty or "." path gives an empty list: the folder itself.
std::optional<std::vector<std::string>> SplitRelativePath(std::string_view path);

} // namespace engine

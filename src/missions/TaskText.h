// The texts a mission shows: its description while under way and its short text once done, from
// its template's format texts ({0} the aim, {1} the amount still to go).
#pragma once

#include "missions/Task.h"

#include <string>
#include <string_view>

namespace lanebound {

class TaskText {
public:
    // `format` with every "{0}" replaced by `aim` and every "{1}" by `remaining`.
    static std::string Format(std::string_view format, int aim, int remaining);
    // The single form for an aim of exactly 1, else the full one; {1} = `remaining`.
    static std::string Description(const TaskInfo& info, int remaining);
    // The short text (single form for an aim of 1), formatted with the aim.
    static std::string ShortDescription(const TaskInfo& info);
};

} // namespace lanebound

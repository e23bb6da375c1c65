/*
 * Builds mission texts by picking a template's single or full format and filling in its numbers.
 */
#include "missions/TaskText.h"

namespace lanebound {

// "Jump {0} times, {1} left" with 20 and 5 gives "Jump 20 times, 5 left"; a mark such as {2} is
// copied unchanged.
std::string TaskText::Format(std::string_view format, int aim, int remaining) {
    std::string out;
    out.reserve(format.size() + 8);
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += std::to_string(format[i + 1] == '0' ? aim : remaining);
            // Lands on the closing brace; the loop's own step then moves past it.
            i += 2;
            continue;
        }
        out += format[i];
    }
    return out;
}

std::string TaskText::Description(const TaskInfo& info, int remaining) {
    const TaskTemplate& t = info.taskTemplate;
    return Format(info.task.aim == 1 ? t.descriptionSingle : t.description, info.task.aim, remaining);
}

std::string TaskText::ShortDescription(const TaskInfo& info) {
    const TaskTemplate& t = info.taskTemplate;
    return Format(info.task.aim == 1 ? t.ultraShortDescriptionSingle : t.ultraShortDescription, info.task.aim, 0);
}

} // namespace lanebound

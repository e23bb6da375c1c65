// Deeds the missions count, by the numbers the mission data files store. Members are added as
// the game reports them.
#pragma once

namespace lanebound {

enum class TaskTarget {
    HaveCharacters = 55,
};

} // namespace lanebound

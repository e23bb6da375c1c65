// The four swipe directions the game recognises, and None for a gesture that is not a swipe.
#pragma once

namespace lanebound {

enum class SwipeDir { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };

} // namespace lanebound

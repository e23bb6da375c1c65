// Kinds of gift the free-reward popup hands out.
#pragma once

namespace lanebound {

enum class FreeRewardType {
    notset = 0, coins = 1, keys = 2, viewcoins = 3, viewkeys = 4, doublecoins = 5, headsprint = 6,
    scorebooster = 7, characterToken = 8, cm = 9, dc = 10, ds = 11, fp = 12,
};

} // namespace lanebound

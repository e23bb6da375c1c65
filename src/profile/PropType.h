// Power-up and stock kinds; the numbers are keys in data files and the profile.
#pragma once

namespace lanebound {

enum class PropType {
    flypack = 0,
    coinmagnet = 1,
    doubleMultiplier = 2,
    doubleCoins = 3,
    scorebooster = 4,
    headsprint = 5,
    helmet = 6,
    sliverChest = 7,
    gem = 8,
    letters = 9,
    _notset = 10,
    copperChest = 11,
    goldChest = 12,
};

} // namespace lanebound

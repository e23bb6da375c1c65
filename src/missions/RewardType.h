// What an achievement pays when the player collects it, by the numbers the data files store.
#pragma once

namespace lanebound {

enum class RewardType { Coin = 0, Key = 1, CharacterToken = 2, CM = 3, DS = 4, DC = 5, FP = 6, Notset = 7 };

} // namespace lanebound

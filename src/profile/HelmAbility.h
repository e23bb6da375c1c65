// The special power a helmet gives its ride; the numbers and the names in EnumNames are stored in
// the save file and the data files.
#pragma once

namespace lanebound {

enum class HelmAbility { None = 0, Magent = 1, Jumper = 2, Lowrider = 3, HighSpeed = 4, Speed = 5,
                         DoubleJump = 6, Glider = 7, Teleport = 8, Vanity = 9 };

} // namespace lanebound

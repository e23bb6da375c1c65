// The run's sequence of environments: 5000-unit blocks whose environment comes from a fixed
// 20-entry table, and the end and start pieces laid when the environment changes. Class-wide state.
#pragma once

#include <array>

namespace engine {
class Transform;
}

namespace lanebound {

class TrackPiece;

class EnvironmentSet {
public:
    // At track restart: a random start offset and no environment laid yet.
    static void Initialize();
    // Called by a piece's environment randomiser: the environment whose variant it keeps; may lay
    // the old environment's end piece and the new one's start piece behind the current piece.
    static int PerformRandomizer(engine::Transform& transform, TrackPiece& piece);
    // Race runs: the start environment, nothing changes.
    static int PerformRandomizer();
    // Raw number (4..7 are train variants) to environment number 0..3.
    static int CalcIndex(int index) { return index < noTrainType ? index : index - noTrainType; }
    static int CalcNextIndex() { return CalcIndex(nextIndex); }
    static int CalcCurIndex() { return CalcIndex(curIndex); }

    static constexpr std::array<int, 20> randomIndices{0, 1, 2, 3, 0, 4, 1, 0, 2, 1, 4, 3, 2, 0, 1, 0, 3, 4, 2, 3};
    static inline int startIndex = 0;
    static inline float distance = 5000.0f;
    static inline int noTrainType = 4;
    static inline int hastrainType = 1;
    static inline int curIndex = 0;
    static inline int nextIndex = 0;
    static inline int preIndex = 0;
    static inline bool willTrain = false;
    static inline float offset = 0.0f;
    static inline TrackPiece* prePiece = nullptr;
};

} // namespace lanebound

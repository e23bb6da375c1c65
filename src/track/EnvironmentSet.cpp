/*
 * Maps a piece's world z to a table entry and carries a change of environment through in two
 * steps. The piece that first sees a new entry has the transition pieces laid but keeps the old
 * environment; a different piece asking later switches to the new one. Initialize must run before
 * each run to clear this shared state.
 */
#include "track/EnvironmentSet.h"

#include "track/Track.h"
#include "track/TrackPiece.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace lanebound {

void EnvironmentSet::Initialize() {
    startIndex = engine::Random::Shared().Range(0, 20);
    willTrain = false;
    prePiece = nullptr;
    preIndex = -1;
    curIndex = 0;
    offset = 0.0f;
    nextIndex = randomIndices[static_cast<std::size_t>((2 * startIndex) % 20)];
}

int EnvironmentSet::PerformRandomizer(engine::Transform& transform, TrackPiece& piece) {
    int c = CalcIndex(curIndex);
    if (piece.IsFlightPiece()) return nextIndex;
    // With offset 0 and startIndex 3, z = 12000 lies in block 2, so slot 2 + 6 = 8 gives
    // environment 2.
    const int block = static_cast<int>(std::floor((transform.Position().z - offset) / distance));
    // A block before the first (never on the laid track) still maps into the table.
    const int slot = (((block + 2 * startIndex) % 20) + 20) % 20;
    nextIndex = randomIndices[static_cast<std::size_t>(slot)];
    if (curIndex < 0) {
        curIndex = nextIndex;
        c = CalcIndex(curIndex);
    }
    willTrain = nextIndex >= noTrainType;
    const int n = CalcIndex(nextIndex);
    if (curIndex >= 0 && curIndex != nextIndex) {
        if (curIndex == preIndex) {
            // The piece that started the transition may ask again without switching early.
            if (prePiece != &piece) curIndex = nextIndex;
        } else {
            // Marked first: a transition piece that consults the environment itself must not
            // start the same transition again.
            preIndex = curIndex;
            if (Track* track = Track::Instance()) {
                track->LayEndPieces(c, curIndex >= noTrainType);
                track->LayStartPieces(n, nextIndex >= noTrainType);
            }
        }
    }
    prePiece = &piece;
    const int r = CalcIndex(curIndex);
    // -1 means no number is held yet; the first one stays.
    if (piece.RandomizeHoldExcuseNumber() == -1) piece.SetRandomizeHoldExcuseNumber(r);
    return r;
}

int EnvironmentSet::PerformRandomizer() { return randomIndices[static_cast<std::size_t>((2 * startIndex) % 20)]; }

} // namespace lanebound

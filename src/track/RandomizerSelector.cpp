/*
 * The environment index goes to KeepOnly without a range check, so selected must be ordered by
 * environment index.
 */
#include "track/RandomizerSelector.h"

#include "track/EnvironmentSet.h"
#include "track/TrackPiece.h"

namespace lanebound {

void RandomizerSelector::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    int n = EnvironmentSet::CalcCurIndex();
    if (tp && tp->RandomizeHoldExcuseNumber() == -1) n = EnvironmentSet::CalcNextIndex();
    KeepOnly(selected, n, objects);
}

} // namespace lanebound

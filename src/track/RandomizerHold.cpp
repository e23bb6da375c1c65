/*
 * Asks EnvironmentSet for an environment index and keeps the child at that index.
 */
#include "track/RandomizerHold.h"

#include "track/EnvironmentSet.h"
#include "track/TrackLinks.h"
#include "track/TrackPiece.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

void RandomizerHold::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    TrackPiece* piece = tp ? tp : gameObject().GetComponentInParent<TrackPiece>();
    int n = 0;
    if (TrackLinks::Game().IsRaceRun() || !piece) {
        n = EnvironmentSet::PerformRandomizer();
    } else {
        n = EnvironmentSet::PerformRandomizer(transform(), *piece);
    }
    // An index without a child falls back to the first one: with three children, 3 becomes 0.
    if (n < 0 || n >= static_cast<int>(children.size())) n = 0;
    KeepOnly(children, n, objects);
}

} // namespace lanebound

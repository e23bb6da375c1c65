/*
 * Writes lane numbers into the piece's check points from the bridges' current world x.
 * CheckPointsSorted must follow a sort of those points, or Reset would write to the wrong ones.
 */
#include "track/Bridge.h"

#include "track/TrackPiece.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace lanebound {

void Bridge::Awake() {
    if (!tp) tp = gameObject().GetComponent<TrackPiece>();
}

// Floor keeps the left side right: x = -5 gives -1 + 1 = 0, where truncation would give 1.
int Bridge::Lane(float x) { return static_cast<int>(std::floor(x / 20.0f)) + 1; }

void Bridge::CheckPointsSorted(const std::vector<std::size_t>& order) {
    if (isSingle) return;
    std::vector<std::size_t> moved(bridges.size());
    for (std::size_t i = 0; i < bridges.size(); ++i) {
        const auto at = std::find(order.begin(), order.end(), CheckPointOf(i));
        // With order {2, 0, 1}, a bridge on point 0 moves to index 1; a point absent from the
        // order keeps its index.
        moved[i] = at == order.end() ? CheckPointOf(i) : static_cast<std::size_t>(at - order.begin());
    }
    checkPointIndex = std::move(moved);
}

void Bridge::Reset() {
    if (!tp) return;
    if (!isSingle) {
        for (std::size_t i = 0; i < bridges.size(); ++i) {
            const std::size_t at = CheckPointOf(i);
            if (bridges[i] && at < tp->CheckPoints.size()) tp->CheckPoints[at].TrackNumber = Lane(bridges[i]->Position().x);
        }
        return;
    }
    for (std::size_t i = 0; i < bridges.size() && i < checkPoints.size(); ++i) {
        if (!bridges[i] || !bridges[i]->gameObject().ActiveInHierarchy()) continue;
        // Replaces the whole list, so the lanes are written after it.
        tp->CheckPoints = checkPoints[i].checkPoints;
        for (std::size_t j = 0; j < checkPoints[i].muiqaos.size() && j < tp->CheckPoints.size(); ++j) {
            if (checkPoints[i].muiqaos[j]) tp->CheckPoints[j].TrackNumber = Lane(checkPoints[i].muiqaos[j]->Position().x);
        }
    }
}

} // namespace lanebound

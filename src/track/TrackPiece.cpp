/*
 * Prepares a piece once, then serves its life on the track. Awake collects the track objects,
 * enters the piece in a catalogue list and sorts check points and objects by z. Hiding sinks an
 * obstacle and remembers its local position until RestoreHiddenObstacles puts it back. The check
 * point look-ups rely on the sorted order.
 */
#include "track/TrackPiece.h"

#include "track/Bridge.h"
#include "track/Randomizer.h"
#include "track/TrackPieceController.h"
#include "track/TrackPhysics.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <numeric>

namespace lanebound {

void TrackPiece::Awake() {
    if (_setUp) return;
    _setUp = true;
    _parkingX = transform().Position().x;
    objects.clear();
    for (TrackObject* o : gameObject().GetComponentsInChildren<TrackObject>(true)) objects.emplace_back(o);
    // Without an active maximum the piece has no upper distance limit, whatever value zMaximum
    // held before.
    if (!zMaximumActive) zMaximum = std::numeric_limits<float>::max();
    if (!noRandom) {
        if (isSpecial) {
            TrackPieceController::AddToSpecialChunks(*this);
        } else if (isTrain) {
            TrackPieceController::AddToTrainChunks(*this);
        } else {
            TrackPieceController::AddToChunks(*this);
        }
    }
    for (Randomizer* r : gameObject().GetComponentsInChildren<Randomizer>(true)) r->InitializeRandomizer();
    SortCheckPoints();
    SortObjects();
}

void TrackPiece::SortCheckPoints() {
    // Sorting indices instead of the points gives the bridge the mapping too: Z values 50, 10, 30
    // yield the order 1, 2, 0, each entry being the old index of the point now there.
    std::vector<std::size_t> order(CheckPoints.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return CheckPoints[a].Z < CheckPoints[b].Z; });
    std::vector<TrackCheckPoint> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order) sorted.push_back(CheckPoints[i]);
    CheckPoints = std::move(sorted);
    // A bridge moves its own check points later: they keep following it.
    if (Bridge* bridge = gameObject().GetComponent<Bridge>()) bridge->CheckPointsSorted(order);
}

void TrackPiece::OnDestroy() { TrackPieceController::Forget(*this); }

void TrackPiece::SortObjects() {
    if (hasObjectsSorted) return;
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        // A reference whose object is gone counts as z 0, which keeps the comparison consistent.
        const float za = a.Get() ? a.Get()->transform().Position().z : 0.0f;
        const float zb = b.Get() ? b.Get()->transform().Position().z : 0.0f;
        return za < zb;
    });
    hasObjectsSorted = true;
}

void TrackPiece::Deactivate() {
    for (auto& ref : objects) {
        if (TrackObject* o = ref.Get()) o->Deactivate();
    }
    randomizeHoldExcuseNumber = -1;
}

void TrackPiece::Hide(engine::GameObject& object) {
    if (object.Layer() == TrackPhysics::PRIORITY_LAYER) return;
    engine::Transform& t = object.transform();
    // Only the first hide records the position; a second one would otherwise store y = -1000 as
    // the place to restore.
    if (!hiddenObstacles.count(&t)) {
        // An object without components cannot tell us it died; obstacles always carry a collider.
        Hidden hidden{&t, {}, false, t.LocalPosition()};
        if (!object.Components().empty()) {
            hidden.life = object.Components().front()->LifeToken();
            hidden.hasLife = true;
        }
        hiddenObstacles.emplace(&t, hidden);
    }
    glm::vec3 p = t.LocalPosition();
    p.y = -1000.0f;
    t.SetLocalPosition(p);
}

void TrackPiece::WalkObstacles(engine::Transform& node, float maxZ) {
    // The walk runs over a copy of the child list. A flagged object is treated as a whole, so
    // nothing beneath it is examined, even when its front lies at or beyond maxZ.
    for (engine::Transform* child : std::vector<engine::Transform*>(node.Children())) {
        engine::GameObject& o = child->gameObject();
        if (o.GetComponent<FlagObject>()) {
            if (TrackPhysics::FrontZ(o) < maxZ) Hide(o);
            continue;
        }
        WalkObstacles(*child, maxZ);
    }
}

void TrackPiece::DeactivateObstacles(float maxZ) { WalkObstacles(transform(), maxZ); }

void TrackPiece::DeactivateObstacle(engine::Transform& target) { Hide(target.gameObject()); }

void TrackPiece::RestoreHiddenObstacles() {
    for (auto& [t, hidden] : hiddenObstacles) {
        // An obstacle destroyed while hidden has nothing left to restore.
        if (hidden.hasLife && hidden.life.expired()) continue;
        t->SetLocalPosition(hidden.localPosition);
    }
    hiddenObstacles.clear();
    randomizeHoldExcuseNumber = -1;
}

float TrackPiece::GetLastCheckPoint(float characterZ) const {
    if (CheckPoints.empty()) return 0.0f;
    // Stopping at 1 keeps the unsigned index from wrapping, and the first point is the fallback
    // even when it lies ahead. With points at 0, 100 and 250, a characterZ of 180 skips 250 and
    // returns 100.
    for (std::size_t i = CheckPoints.size() - 1; i >= 1; --i) {
        if (CheckPoints[i].Z <= characterZ) return CheckPoints[i].Z;
    }
    return CheckPoints.front().Z;
}

int TrackPiece::GetLastCheckPoint_Number(float characterZ) const {
    if (CheckPoints.empty()) return -1;
    const float pieceZ = transform().Position().z;
    for (std::size_t i = CheckPoints.size() - 1; i >= 1; --i) {
        // Check points are relative to the piece, so its world z is added: on a piece at 1000, a
        // point at 120 counts as passed from 1120 on.
        if (pieceZ + CheckPoints[i].Z <= characterZ) return CheckPoints[i].TrackNumber;
    }
    return CheckPoints.front().TrackNumber;
}

bool TrackPiece::CheckIfOnTrackPiece(float z) const {
    const float pieceZ = transform().Position().z;
    return pieceZ <= z && z < pieceZ + zSize;
}

} // namespace lanebound

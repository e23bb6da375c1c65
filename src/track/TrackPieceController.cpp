/*
 * Keeps three catalogue lists shared by all controllers, while each controller holds its own
 * candidates and draw list. Initialize or MoveForward picks the candidates for a distance,
 * Recalculate turns their weights into repeated indices, and GetRandomActive draws one of these.
 * Flight pieces bypass the draw and are read from the end of the catalogue.
 */
#include "track/TrackPieceController.h"

#include "track/EnvironmentSet.h"
#include "track/TrackPiece.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <sstream>

namespace lanebound {

namespace {
std::vector<TrackPiece*> ordinary, train, special;

void InsertSorted(std::vector<TrackPiece*>& list, TrackPiece& piece) {
    // Adding a piece twice has no effect, so it cannot gain extra weight in the draw.
    if (std::find(list.begin(), list.end(), &piece) != list.end()) return;
    auto at = std::find_if(list.begin(), list.end(), [&](TrackPiece* p) { return !(p->zMinimum < piece.zMinimum); });
    list.insert(at, &piece);
}
} // namespace

void TrackPieceController::AddToChunks(TrackPiece& piece) { InsertSorted(ordinary, piece); }
void TrackPieceController::AddToTrainChunks(TrackPiece& piece) { InsertSorted(train, piece); }
void TrackPieceController::AddToSpecialChunks(TrackPiece& piece) { InsertSorted(special, piece); }

void TrackPieceController::Forget(TrackPiece& piece) {
    std::erase(ordinary, &piece);
    std::erase(train, &piece);
    std::erase(special, &piece);
}

const std::vector<TrackPiece*>& TrackPieceController::TrackPieces() { return ordinary; }
const std::vector<TrackPiece*>& TrackPieceController::TrainTrackPieces() { return train; }
const std::vector<TrackPiece*>& TrackPieceController::SpecialTrackPieces() { return special; }

const std::vector<TrackPiece*>& TrackPieceController::BaseList() {
    return EnvironmentSet::willTrain ? train : ordinary;
}

void TrackPieceController::Initialize(float z) {
    activeTrackPieces.clear();
    for (TrackPiece* p : ordinary) {
        if (p->zMinimum <= z && z < p->zMaximum) activeTrackPieces.push_back(p);
    }
    Recalculate();
}

void TrackPieceController::MoveForward(float z) {
    std::vector<TrackPiece*> found;
    for (TrackPiece* p : BaseList()) {
        if (p->zMinimum <= z && z <= p->zMaximum) found.push_back(p);
    }
    const int environment = EnvironmentSet::CalcNextIndex();
    for (TrackPiece* p : special) {
        if (p->zMinimum <= z && z <= p->zMaximum && p->isTrain == EnvironmentSet::willTrain &&
            p->specialId == environment)
            found.push_back(p);
    }
    // Returning before the assignment leaves both the old candidates and their draw list in place,
    // so pieces can still be drawn.
    if (found.empty()) return;
    activeTrackPieces = std::move(found);
    Recalculate();
}

void TrackPieceController::Recalculate() {
    randomSpace.clear();
    for (std::size_t i = 0; i < activeTrackPieces.size(); ++i) {
        // Entries are indices into activeTrackPieces, so this must run after every change to that
        // list. Weights 2 and 1 give 0, 0, 1: the first piece is drawn twice as often. A weight of
        // 0 adds no entry.
        for (int k = 0; k < activeTrackPieces[i]->probability; ++k) randomSpace.push_back(static_cast<int>(i));
    }
}

TrackPiece* TrackPieceController::GetRandomActive() const {
    if (randomSpace.empty()) return nullptr;
    const int r = engine::Random::Shared().Range(0, static_cast<int>(randomSpace.size()));
    return activeTrackPieces[static_cast<std::size_t>(randomSpace[static_cast<std::size_t>(r)])];
}

TrackPiece* TrackPieceController::GetJetPakPiece(int index) const {
    const auto& list = BaseList();
    // The list ascends by zMinimum, which puts pieces with the huge flight minimum last. With 10
    // pieces, index 0 reads slot 9 and index 10 gives -1.
    const int at = static_cast<int>(list.size()) - 1 - index;
    // A flight longer than the catalogue's flight pieces must not index outside the list.
    if (at < 0) {
        engine::Log::Error("Not enough flight pieces for this flight. Index=" + std::to_string(index));
        return nullptr;
    }
    TrackPiece* piece = list[static_cast<std::size_t>(at)];
    // A piece outside the flight range is only logged; it is still returned and used.
    if (piece->zMaximum > 0.0f || piece->zMinimum < 1000000.0f) {
        std::ostringstream text;
        text << "Illegal TrackChunk used in jetpack mode. Index=" << index << " Name : " << piece->gameObject().Name()
             << " zmax : " << piece->zMaximum << " zmin : " << piece->zMinimum;
        engine::Log::Error(text.str());
    }
    return piece;
}

} // namespace lanebound

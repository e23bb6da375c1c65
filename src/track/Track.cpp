/*
 * Lays track pieces ahead of the character and retires those behind, with trackPieceZ marking
 * where the next one starts. LayTracksUpTo picks a piece, and LayTrackPiece starts a routine that
 * places it and then dresses it over several frames. Restart prepares a new run by parking the
 * pieces, emptying activeTrackPieces and setting trackPieceZ back to 0. A piece can be laid again
 * while an older routine is still dressing it, so the routines check a laying number after their
 * waits. With a course seed set, pieces and dressing draw from seeded streams.
 */
#include "track/Track.h"

#include "track/Bridge.h"
#include "track/EnvironmentSet.h"
#include "track/Randomizer.h"
#include "track/SelectorOffset.h"
#include "track/SpawnUpgrade.h"
#include "track/TrackLinks.h"
#include "track/TrackPhysics.h"
#include "track/TrackPiece.h"
#include "track/Tutorial.h"
#include "track/pickups/SpawnUpgradeManager.h"

#include "engine/data/DataRefusals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"
#include "engine/scene/WeakRef.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace lanebound {

namespace {
constexpr int MAX_REDRAWS = 500;
constexpr int SWITCH_ON_PER_FRAME = 4;
} // namespace

Track* Track::Instance() {
    static engine::InstanceCache<Track> cache;
    return cache.Get();
}

void Track::Awake() {
    if (_setUp) return;
    _setUp = true;
    // Out of these ranges the track cannot be laid (no lanes, or a frame that never finishes).
    engine::DataRefusals::CheckRange(gameObject(), "numberOfTracks", static_cast<float>(numberOfTracks), 2.0f, 9.0f);
    engine::DataRefusals::CheckRange(gameObject(), "aheadDistance", aheadDistance, 50.0f, 100000.0f);
    engine::DataRefusals::CheckRange(gameObject(), "cleanUpDistance", cleanUpDistance, 0.0f, 100000.0f);
    if (trackLeft && trackRight && numberOfTracks > 1) {
        // Lanes are counted by their gaps: three lanes whose outer two are 40 apart give a spacing
        // of 20.
        trackSpacing = glm::distance(trackLeft->Position(), trackRight->Position()) /
                       static_cast<float>(numberOfTracks - 1);
    }
    tutorial = !TrackLinks::Profile().TutorialCompleted();
}

glm::vec3 Track::GetPosition(float x, float z) const {
    if (!trackLeft) return glm::vec3(-trackSpacing + x, 0.0f, z);
    return trackLeft->Position() + trackLeft->Forward() * z + trackLeft->Right() * x;
}

bool Track::IsLowPriority(const engine::GameObject& object) { return object.Layer() != TrackPhysics::PRIORITY_LAYER; }

void Track::Hide(TrackPiece* piece) {
    if (!piece) return;
    // Below the track at its own parking x: pieces laid at the same z in earlier runs would
    // otherwise wait on top of each other, and their triggers would touch every frame.
    glm::vec3 p = piece->transform().Position();
    p.x = piece->ParkingX();
    p.y = -1000.0f;
    piece->transform().SetPosition(p);
}

void Track::Restart() {
    std::optional<engine::Random::Borrow> course;
    if (_courseSeed) {
        // Reseeding makes each restart of a course begin the same sequence again, and the count
        // restarts so that the first piece gets place 1.
        _courseRandom.Seed(*_courseSeed);
        _coursePiecesLaid = 0;
        course.emplace(_courseRandom);
    }
    EnvironmentSet::Initialize();
    for (const auto* list : {&TrackPieceController::TrackPieces(), &TrackPieceController::TrainTrackPieces(),
                             &TrackPieceController::SpecialTrackPieces()}) {
        for (TrackPiece* p : *list) Hide(p);
    }
    Hide(tutorialTrackPiece);
    Hide(jetpackLandingPiece);
    Hide(trainJetpackLandingPiece);
    for (const RacePieces& course : raceTrackPieces) {
        for (TrackPiece* p : course.pieces) Hide(p);
    }
    for (const auto* list : {&pairs, &trainpairs}) {
        for (const EnvironmentPair& pair : *list) {
            Hide(pair.startPiece);
            Hide(pair.endPiece);
        }
    }
    trackPieceZ = 0.0f;
    // The next laying decides again: a run with the tutorial switched off is an ordinary run.
    isRunningOnTutorialTrack = false;
    _tutorialReturnZ = -1.0f;
    _tutorialReturns = 0;
    trackPieces.Initialize(0.0f);
    for (TrackPiece* p : activeTrackPieces) p->Deactivate();
    activeTrackPieces.clear();
    TrackLinks::Runner().ClearOnTrackPiece();
    firstTrackPiece = true;
}

void Track::LayTrackPieces(float characterZ) { LayTracksUpTo(characterZ, aheadDistance, false); }

// Lays pieces until trackPieceZ reaches the character's z plus the given distance. The last piece
// may reach past it: with a target of 600, a piece of length 120 laid at 550 ends the loop at 670.
void Track::LayTracksUpTo(float characterZ, float trackAheadDistance, bool isJetpack) {
    if (!trackPieces.CanDeliver()) return;
    const float target = characterZ + trackAheadDistance;
    // Old pieces are retired first, so they no longer count as laid when the loop below draws.
    if (trackPieceZ < target) CleanupTrackPieces(characterZ);
    int k = 0;
    // A course draws its pieces in order from its own stream.
    std::optional<engine::Random::Borrow> course;
    if (_courseSeed) course.emplace(_courseRandom);
    // LayTrackPiece has to advance trackPieceZ before it returns, or this loop would not end; the
    // laying routine does so ahead of its first wait.
    while (trackPieceZ < target) {
        trackPieces.MoveForward(trackPieceZ);
        TrackPiece* piece = nullptr;
        if (firstTrackPiece && tutorial && tutorialTrackPiece) {
            piece = tutorialTrackPiece;
            firstTrackPiece = false;
            if (!piece->CheckPoints.empty()) isRunningOnTutorialTrack = true;
        } else if (isJetpack) {
            piece = trackPieces.GetJetPakPiece(k++);
            // Out of flight pieces: the landing piece follows what was laid.
            if (!piece) return;
        } else {
            piece = trackPieces.GetRandomActive();
            const auto laid = [this](TrackPiece* p) {
                return std::find(activeTrackPieces.begin(), activeTrackPieces.end(), p) != activeTrackPieces.end();
            };
            // A piece is a single object, so drawing one that is still laid would pull it away
            // from where it stands. After 500 redraws it is taken anyway; a null piece ends the
            // search at once.
            for (int redraw = 0; redraw < MAX_REDRAWS && laid(piece); ++redraw) piece = trackPieces.GetRandomActive();
        }
        if (!piece) return;
        LayTrackPiece(*piece, false);
    }
}

float Track::LayJetpackPieces(float characterZ, float flyLength) {
    LayTracksUpTo(characterZ, flyLength, true);
    // Read before the landing piece is laid, so the result leaves that piece out: from z 100, with
    // flight pieces ending at 1150, it is 1050.
    const float z = trackPieceZ;
    TrackPiece* landing = EnvironmentSet::willTrain ? trainJetpackLandingPiece : jetpackLandingPiece;
    if (landing) LayTrackPiece(*landing, false);
    return z - characterZ;
}

void Track::LayEmptyPieces(float characterZ, float removeDistance) { RemovePieceObstacles(characterZ + removeDistance); }

void Track::RemovePieceObstacles(float maxZ) {
    for (TrackPiece* p : activeTrackPieces) p->DeactivateObstacles(maxZ);
}

void Track::CleanupTrackPieces(float characterZ) {
    // Walks backwards so that erasing an entry does not shift those still to be checked.
    for (int i = static_cast<int>(activeTrackPieces.size()) - 1; i >= 0; --i) {
        TrackPiece* p = activeTrackPieces[static_cast<std::size_t>(i)];
        // A piece goes once its far end is more than cleanUpDistance behind: with a distance of 50
        // and the character at 500, a piece from 300 to 420 goes because 450 > 420.
        if (characterZ - cleanUpDistance > p->transform().Position().z + p->zSize) {
            activeTrackPieces.erase(activeTrackPieces.begin() + i);
            if (!p->isTutorial) p->Deactivate();
        }
    }
}

void Track::DeactivateTrackPieces() {
    // Stopping the layings first keeps them from waking objects on the pieces deactivated below.
    StopAllRoutines();
    for (TrackPiece* p : activeTrackPieces) p->Deactivate();
}

void Track::RecordTutorialReturn(float checkPointZ) {
    // Counts returns in a row to one check point: returns to 200, 200 and 350 give 1, 2 and 1.
    _tutorialReturns = checkPointZ == _tutorialReturnZ ? _tutorialReturns + 1 : 1;
    _tutorialReturnZ = checkPointZ;
    if (!tutorialTrackPiece) return;
    for (Tutorial* hint : tutorialTrackPiece->gameObject().GetComponentsInChildren<Tutorial>(true)) {
        if (hint->transform().Position().z > checkPointZ) hint->Rearm();
    }
}

float Track::GetLastCheckPoint(float characterZ) const {
    if (!isRunningOnTutorialTrack || !tutorialTrackPiece) return 0.0f;
    if (std::find(activeTrackPieces.begin(), activeTrackPieces.end(), tutorialTrackPiece) == activeTrackPieces.end())
        return 0.0f;
    return tutorialTrackPiece->GetLastCheckPoint(characterZ);
}

void Track::LayTrackPiece(TrackPiece& piece, bool race) {
    if (std::find(activeTrackPieces.begin(), activeTrackPieces.end(), &piece) != activeTrackPieces.end()) {
        // Taken off the list here because the laying routine appends it again; otherwise it would
        // be listed twice.
        std::erase(activeTrackPieces, &piece);
        piece.Deactivate();
    }
    StartRoutine(LayTrackPieceAsync(&piece, race));
}

float Track::LayPairPiece(int index, bool hasTrain, bool start) {
    const auto& list = hasTrain ? trainpairs : pairs;
    if (index < 0 || index >= static_cast<int>(list.size())) return 0.0f;
    TrackPiece* piece = start ? list[static_cast<std::size_t>(index)].startPiece : list[static_cast<std::size_t>(index)].endPiece;
    if (!piece) return 0.0f;
    LayTrackPiece(*piece, false);
    return piece->zSize;
}

float Track::LayStartPieces(int index, bool hasTrain) { return LayPairPiece(index, hasTrain, true); }
float Track::LayEndPieces(int index, bool hasTrain) { return LayPairPiece(index, hasTrain, false); }

// Frame by frame: 0 place the piece, walk its randomisers; 1.. switch objects on four per frame;
// then power-up spots; then one track object woken per frame, nearest first; then the bridge.
engine::Routine Track::LayTrackPieceAsync(TrackPiece* piece, bool race) {
    engine::WeakRef<TrackPiece> alive(piece);
    // Each laying takes the next number, and an older routine that finds a newer number on the
    // piece stops.
    const int laying = ++piece->layings;
    // A piece laid again before this laying finished (the menu's track, then the run's) is the new one's.
    const auto superseded = [alive, laying] { return !alive || alive->layings != laying; };
    if (!race) piece->transform().SetPosition(glm::vec3(0.0f, 0.0f, trackPieceZ));
    const float pieceZ = piece->transform().Position().z;
    trackPieceZ += piece->zSize;
    activeTrackPieces.push_back(piece);
    if (piece->zMaximum == -1.0f) {
        TrackLinks::Game().PlaceFlightCoins(pieceZ);
        EnvironmentSet::offset += piece->zSize;
    }
    piece->RestoreHiddenObstacles();
    // On a course the piece's n-th place in it seeds its dressing.
    std::optional<engine::Random> dressing;
    // The seed depends only on the course and the place number, so pieces dressed in overlapping
    // frames do not take draws from each other's stream.
    if (_courseSeed) dressing.emplace(*_courseSeed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(++_coursePiecesLaid)));
    co_await PerformRecursiveRandomizer(piece->gameObject(), true, dressing ? &*dressing : nullptr, superseded);
    if (superseded()) co_return;
    piece->SortObjects();
    // superseded() is asked before piece is touched on each pass, because the piece may have been
    // destroyed during the wait.
    for (std::size_t i = 0; !superseded() && i < piece->objects.size(); ++i) {
        TrackObject* o = piece->objects[i].Get();
        if (!o || !o->gameObject().ActiveInHierarchy()) continue;
        o->Activate();
        co_yield engine::Routine::NextFrame;
    }
    if (superseded()) co_return;
    if (Bridge* bridge = piece->gameObject().GetComponent<Bridge>()) bridge->Reset();
}

// Works in three stages: a breadth-first walk in which randomisers choose and the objects to show
// are collected, then switching those on a few per frame, then the power-up spots. With
// sortSpawnUpgrades false, spots are handled in the walk like other randomisers.
engine::Routine Track::PerformRecursiveRandomizer(engine::GameObject& root, bool sortSpawnUpgrades,
                                                 engine::Random* stream, std::function<bool()> superseded) {
    // Objects die with their piece; the root's first component tells whether it still lives.
    std::weak_ptr<const void> rootLife;
    if (!root.Components().empty()) rootLife = root.Components().front()->LifeToken();
    // An empty weak pointer counts as expired, so a root without components must not be judged by
    // its life token.
    const bool tracked = !root.Components().empty();
    const auto gone = [&] { return (tracked && rootLife.expired()) || (superseded && superseded()); };

    struct Entry {
        engine::GameObject* object;
        float z;
    };
    struct Spot {
        SpawnUpgrade* spawn;
        float z;
    };
    std::vector<engine::GameObject*> queue{&root};
    std::vector<Entry> activation;
    std::vector<Spot> spots;
    // Borrowed for one frame's part at a time: other code draws between the frames.
    std::optional<engine::Random::Borrow> drawing;
    if (stream) drawing.emplace(*stream);
    // The queue grows while it is walked, so it is indexed; an iterator would become invalid when
    // the vector reallocates.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        engine::GameObject* o = queue[i];
        SpawnUpgrade* spawn = sortSpawnUpgrades ? o->GetComponent<SpawnUpgrade>() : nullptr;
        if (spawn) {
            spots.push_back({spawn, o->transform().Position().z});
            continue;
        }
        if (SelectorOffset* offset = o->GetComponent<SelectorOffset>()) offset->ChooseRandomOffset();
        activation.push_back({o, o->transform().Position().z});
        if (Randomizer* r = o->GetComponent<Randomizer>()) {
            // From here the walk follows only what the randomiser appends, so it does not go down
            // into rejected branches.
            r->PerformRandomizer(queue);
        } else {
            for (engine::Transform* child : o->transform().Children()) queue.push_back(&child->gameObject());
        }
    }
    drawing.reset();
    co_yield engine::Routine::NextFrame;
    if (gone()) co_return;

    // Priority-layer objects come first, then nearer ones: ordinary objects at 100 and 200 and a
    // priority one at 300 go 300, 100, 200. Stable sorting keeps a parent ahead of its child when
    // priority and z are equal.
    std::stable_sort(activation.begin(), activation.end(), [](const Entry& a, const Entry& b) {
        const bool pa = !IsLowPriority(*a.object), pb = !IsLowPriority(*b.object);
        if (pa != pb) return pa;
        return a.z < b.z;
    });
    int count = 0;
    for (const Entry& e : activation) {
        if (gone()) co_return;
        if (e.object->IsDestroyed()) continue;
        e.object->SetActive(true);
        if (++count == SWITCH_ON_PER_FRAME) {
            count = 0;
            co_yield engine::Routine::NextFrame;
        }
    }
    if (gone() || spots.empty()) co_return;
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.z < b.z; });
    // Emptied for reuse, so that it holds just the pickups chosen below when they are switched on.
    queue.clear();
    // The power-up choice keeps its own generator; a course reseeds it for this piece.
    if (stream) SpawnUpgradeManager::Instance().randomGen.Seed(stream->NextBits());
    for (const Spot& s : spots) s.spawn->PerformRandomizer(queue);
    for (engine::GameObject* o : queue) o->SetActive(true);
}

} // namespace lanebound

// The track assembler: keeps a window of laid pieces ahead of and behind the runner, draws the
// next piece by weight among those allowed at that distance, inserts environment end and start
// pieces, lays flight sequences, and randomises and wakes each laid piece spread over frames.
#pragma once

#include "track/TrackPieceController.h"

#include "engine/core/Random.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace lanebound {

class TrackPiece;

struct EnvironmentPair {
    int index = 0;
    TrackPiece* startPiece = nullptr;
    TrackPiece* endPiece = nullptr;
};

struct RacePieces {
    std::vector<TrackPiece*> pieces;
};

class Track : public engine::Component {
public:
    // The scene's track, found on first use and cached.
    static Track* Instance();

    void Awake() override;

    // Resets the track for a new run: every piece hidden, nothing laid, environments drawn afresh.
    virtual void Restart();
    // Lays pieces until the track reaches aheadDistance beyond characterZ.
    virtual void LayTrackPieces(float characterZ);
    // Stops laying and randomising and deactivates every laid piece (the laid list stays).
    virtual void DeactivateTrackPieces();
    void LayTracksUpTo(float characterZ, float trackAheadDistance, bool isJetpack);
    // Lays the flight sequence up to characterZ + flyLength and the landing piece; returns the
    // distance from characterZ to the landing piece.
    float LayJetpackPieces(float characterZ, float flyLength);
    // Hides every obstacle before characterZ + removeDistance on every laid piece.
    void LayEmptyPieces(float characterZ, float removeDistance);
    void RemovePieceObstacles(float maxZ);
    // Recycles pieces whose far end is more than cleanUpDistance behind characterZ.
    void CleanupTrackPieces(float characterZ);
    // The tutorial check point at or before characterZ while on the tutorial track, else 0.
    float GetLastCheckPoint(float characterZ) const;
    glm::vec3 GetPosition(float x, float z) const;
    float GetTrackX(int trackIndex) const { return trackSpacing * static_cast<float>(trackIndex); }
    float GetTrackPosX(int trackIndex) const { return trackSpacing * static_cast<float>(trackIndex - 1); }
    // Starts laying one piece as a frame task; its first step (placing) runs at once. A piece
    // still on the track (a landing piece met again by the next flight) first leaves its last
    // place: its objects are deactivated (its coins go back to their pool).
    void LayTrackPiece(TrackPiece& piece, bool race);
    // Lays an environment's start / end piece; returns its zSize, 0 when there is none.
    float LayStartPieces(int index, bool hasTrain);
    float LayEndPieces(int index, bool hasTrain);
    static bool IsLowPriority(const engine::GameObject& object);

    // The randomising walk of one piece, spread over frames; also used by the tests. With a
    // stream, every draw of the walk comes from it instead of the shared source. It stops
    // switching objects on once `superseded` says a newer walk of the same objects has begun.
    engine::Routine PerformRecursiveRandomizer(engine::GameObject& root, bool sortSpawnUpgrades,
                                               engine::Random* stream = nullptr, std::function<bool()> superseded = {});

    // A race course: from the next Restart the pieces are drawn from this seed and each piece is
    // dressed from a stream of its own (seed and its place in the course), so the course is the
    // same for every runner on it, whatever else draws from the shared source meanwhile and
    // whenever each piece happens to be laid. nullopt: the shared source, as in an endless run.
    void SetCourseSeed(std::optional<std::uint64_t> seed) { _courseSeed = seed; }
    std::optional<std::uint64_t> CourseSeed() const { return _courseSeed; }

    const std::vector<TrackPiece*>& ActiveTrackPieces() const { return activeTrackPieces; }
    bool IsRunningOnTutorialTrack() const { return isRunningOnTutorialTrack; }
    // The runner is carried back to the tutorial check point at checkPointZ: the hints after it
    // show again, and returns to the same check point are counted.
    void RecordTutorialReturn(float checkPointZ);
    // Returns in a row to the check point at checkPointZ (0 for any other).
    int TutorialReturnsTo(float checkPointZ) const { return checkPointZ == _tutorialReturnZ ? _tutorialReturns : 0; }
    void SetRunningOnTutorialTrack(bool value) { isRunningOnTutorialTrack = value; }
    float LaidUpToZ() const { return trackPieceZ; }
    TrackPieceController& Controller() { return trackPieces; }

    engine::Transform* trackLeft = nullptr;
    engine::Transform* trackRight = nullptr;
    int numberOfTracks = 3;
    float cleanUpDistance = 2000.0f;
    float aheadDistance = 700.0f;
    TrackPiece* jetpackLandingPiece = nullptr;
    TrackPiece* trainJetpackLandingPiece = nullptr;
    std::vector<EnvironmentPair> pairs;
    std::vector<EnvironmentPair> trainpairs;
    bool tutorial = false;
    TrackPiece* tutorialTrackPiece = nullptr;
    std::vector<RacePieces> raceTrackPieces;
    std::vector<TrackPiece*> activeTrackPieces;
    bool firstTrackPiece = true;
    float trackPieceZ = 0.0f;
    float trackSpacing = 20.0f;

private:
    engine::Routine LayTrackPieceAsync(TrackPiece* piece, bool race);
    float LayPairPiece(int index, bool hasTrain, bool start);
    void Hide(TrackPiece* piece);

    TrackPieceController trackPieces;
    bool isRunningOnTutorialTrack = false;
    float _tutorialReturnZ = -1.0f;
    int _tutorialReturns = 0;
    bool _setUp = false;
    std::optional<std::uint64_t> _courseSeed;
    engine::Random _courseRandom;
    int _coursePiecesLaid = 0;
};

} // namespace lanebound

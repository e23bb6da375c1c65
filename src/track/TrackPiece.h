// One hand-built stretch of railway: the selection attributes the assembler draws by, the check
// points, the track objects it wakes when laid, and the obstacles it can hide and restore.
#pragma once

#include "track/TrackCheckPoint.h"
#include "track/TrackObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <glm/vec3.hpp>

#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace lanebound {

class TrackPiece : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // Raises deactivate on every track object of the piece (active or not); forgets the environment.
    void Deactivate();
    // Hides the flagged obstacles whose front lies before maxZ (layer 16 excepted).
    void DeactivateObstacles(float maxZ);
    // Hides one obstacle unconditionally (layer 16 excepted).
    void DeactivateObstacle(engine::Transform& target);
    // Puts every hidden obstacle that still exists back where it was.
    void RestoreHiddenObstacles();
    // Z of the last check point at or before characterZ (piece-relative; the tutorial piece lies at 0).
    float GetLastCheckPoint(float characterZ) const;
    // Lane of the last check point passed at characterZ (world z), -1 without check points.
    int GetLastCheckPoint_Number(float characterZ) const;
    // piece z <= z < piece z + zSize.
    bool CheckIfOnTrackPiece(float z) const;
    // A flight piece: never drawn by the ordinary draw, laid in sequence during a flight.
    bool IsFlightPiece() const { return zMaximum < 0.0f || zMinimum >= 1000000.0f; }
    // Sorts the track objects by world z once.
    void SortObjects();
    int RandomizeHoldExcuseNumber() const { return randomizeHoldExcuseNumber; }
    void SetRandomizeHoldExcuseNumber(int value) { randomizeHoldExcuseNumber = value; }
    int HiddenObstacleCount() const { return static_cast<int>(hiddenObstacles.size()); }
    // The x the piece was built at: waiting pieces go back there, so they never touch each other.
    float ParkingX() const { return _parkingX; }

    float zSize = 40.0f;
    int probability = 1;
    float zMinimum = 0.0f;
    bool zMaximumActive = false;
    float zMaximum = 0.0f;
    std::vector<TrackCheckPoint> CheckPoints;
    std::vector<engine::WeakRef<TrackObject>> objects;
    bool hasObjectsSorted = false;
    bool isTutorial = false;
    bool isSpecial = false;
    int specialId = 0;
    bool isTrain = false;
    bool noRandom = false;
    int randomizeHoldExcuseNumber = -1;
    // Times the piece was laid: a laying still switching its objects on stops once it is laid anew.
    int layings = 0;

private:
    struct Hidden {
        engine::Transform* transform;
        std::weak_ptr<const void> life;
        bool hasLife;
        glm::vec3 localPosition;
    };
    // Orders the check points by z for the look-ups above.
    void SortCheckPoints();
    void Hide(engine::GameObject& object);
    void WalkObstacles(engine::Transform& node, float maxZ);

    std::map<engine::Transform*, Hidden> hiddenObstacles;
    bool _setUp = false;
    float _parkingX = 0.0f;
};

} // namespace lanebound

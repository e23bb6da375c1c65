// The flypack's coin trail: a lane path that wanders one lane at a time, laid one coin per frame
// at flight height, given back behind the runner as it flies on, and released when the flight ends.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <vector>

namespace lanebound {

class SpawnObject;
class SpawnPool;

class InAirCoinsManager : public engine::Component {
public:
    // Builds the trail's lane path from startZ over length and starts laying coins at height.
    void Spawn(float startZ, float length, float height);
    // Deactivates every coin of the trail and returns them to the pool.
    void ReleaseCoins();
    // Returns the coins of the trail that lie before z (those the runner has left behind) to the
    // pool, so a long flight keeps only the trail ahead alive.
    void ReleaseCoinsBefore(float z);
    // The trail's x at z (piecewise linear between the path keys).
    float CurveX(float z) const;

    float stayInTrackDistance = 60.0f;
    float distance = 30.0f;
    // How far ahead of the runner the trail is laid (the camera's reach).
    float layAhead = 1500.0f;
    SpawnPool* pool = nullptr;
    // The trail's live coins, nearest first.
    std::vector<SpawnObject*> objs;
    std::vector<glm::vec2> curve; // (z, x) keys

private:
    engine::Routine PlaceCoins(float startZ, float length, float height);
};

} // namespace lanebound

// Turns one lane-map piece record into scene objects with the contact vocabulary the runner
// knows: trains, barriers and triggers with their tags, names and layers, coin patterns,
// power-up spots, zones, check points, tutorial triggers and the environment dressing.
#pragma once

#include "track/catalogue/PieceRecord.h"

namespace engine {
class GameObject;
class Transform;
class World;
} // namespace engine

namespace lanebound {

class TrackPiece;

class PieceBuilder {
public:
    // Lane centre x (middle lane at 0, 20 apart).
    static float LaneX(int lane) { return 20.0f * static_cast<float>(lane - 1); }

    // Builds the piece under parent (call inside a world build); trainCopy makes the train-list
    // copy of a flight piece. The piece waits below the track, at its own parking x so that
    // waiting pieces do not touch one another, until it is laid.
    static TrackPiece& Build(engine::World& world, const PieceRecord& spec, engine::Transform& parent, float parkingX,
                             bool trainCopy = false);
};

} // namespace lanebound

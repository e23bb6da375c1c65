// Dressing the track builder adds for looks alone: the bed of every lane (ballast, rails,
// sleepers) and the land beside the track in each environment's colour. No colliders, no tags.
#pragma once

#include "track/catalogue/PieceRecord.h"

namespace engine {
class Transform;
class World;
} // namespace engine

namespace lanebound {

class TrackLook {
public:
    // Width of the land on each side of the track bed.
    static constexpr float LAND_WIDTH = 600.0f;

    // Ballast, rails and sleepers along each lane of the piece (under pieceRoot, piece-local),
    // leaving out the rows of water and bridges.
    static void LayLaneBeds(engine::World& world, engine::Transform& pieceRoot, const PieceRecord& spec);
    // The land on both sides of the track bed (|x| > trackHalfWidth) over the piece's length,
    // in the environment's own land colour.
    static void LayLand(engine::World& world, engine::Transform& parent, int environment, float length, float trackHalfWidth);
    // The track as it runs up to the first piece, RUN_UP long behind the track's start: bed,
    // lane beds and the first environment's land, so a camera thrown back (a crash's shake) still
    // sees rails and land, not the empty ground under them.
    static void LayRunUp(engine::World& world, engine::Transform& track);

    static constexpr float RUN_UP = 150.0f;
};

} // namespace lanebound

// Builds the playable track from the piece catalogue: the track assembler with its environment
// pairs, landing and tutorial pieces, the "Coin" pool, and one scene object per piece.
#pragma once

#include "track/catalogue/PieceRecord.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
class World;
} // namespace engine

namespace lanebound {

class SpawnPool;
class Track;
class TrackPiece;

class TrackSceneBuilder {
public:
    struct Result {
        Track* track = nullptr;
        SpawnPool* coins = nullptr;
        std::vector<TrackPiece*> pieces;
    };

    // Builds everything in one world build, so pools exist before the patterns look them up.
    // Wires the pieces into `into` when given (a scene's own track), else makes a track.
    static Result Build(engine::World& world, const PieceCatalogue& catalogue, Track* into = nullptr);
    // One coin of the "Coin" pool, made under parent.
    static engine::GameObject& MakeCoin(engine::Transform& parent);
};

} // namespace lanebound

// How the track builder dresses what it builds for the eye: the look of each kind of object, the
// lane beds and the land beside the track, and what follows the track's environment as a whole.
// The presentation puts its dressing in force; without one, pieces keep the plain shapes the
// builder gives them and nothing is added for looks alone.
#pragma once

#include "track/catalogue/PieceRecord.h"

#include <string_view>

namespace engine {
class Renderer;
class Transform;
class World;
} // namespace engine

namespace lanebound {

class Track;

class PieceDressing {
public:
    virtual ~PieceDressing() = default;

    // Gives the renderer the look of that kind of object; with an environment >= 0 that
    // environment's own. The look may draw another shape inside the same box.
    virtual void Dress(engine::Renderer& /*renderer*/, std::string_view /*object*/, int /*environment*/ = -1) {}
    // Look-only parts along each lane of the piece (under pieceRoot, piece-local).
    virtual void LayLaneBeds(engine::World& /*world*/, engine::Transform& /*pieceRoot*/, const PieceRecord& /*spec*/) {}
    // Look-only land on both sides of the track bed (|x| > trackHalfWidth) over the length.
    virtual void LayLand(engine::World& /*world*/, engine::Transform& /*parent*/, int /*environment*/, float /*length*/,
                         float /*trackHalfWidth*/) {}
    // The built track, once: what dresses it as a whole.
    virtual void DressTrack(Track& /*track*/) {}

    // The dressing in force; the plain one when none is set.
    static PieceDressing& Current();
    // Not owned; nullptr goes back to the plain dressing.
    static void Set(PieceDressing* dressing);
};

} // namespace lanebound

// The presentation's dressing of the track builder's pieces: the world's look data for every
// kind of object, the lane beds and land of the track look, and the sky following the track's
// environment. Put in force with the presentation's component types.
#pragma once

#include "track/catalogue/PieceDressing.h"

namespace lanebound {

class PieceLook : public PieceDressing {
public:
    // The one dressing the presentation puts in force.
    static PieceLook& Shared();

    void Dress(engine::Renderer& renderer, std::string_view object, int environment = -1) override;
    void LayLaneBeds(engine::World& world, engine::Transform& pieceRoot, const PieceRecord& spec) override;
    void LayLand(engine::World& world, engine::Transform& parent, int environment, float length,
                 float trackHalfWidth) override;
    // Gives the track its EnvironmentLook unless it has one.
    void DressTrack(Track& track) override;
};

} // namespace lanebound

/*
 * Passes the track builder's dressing calls on to WorldLook and TrackLook, holding no state of its
 * own. Only DressTrack decides anything: it adds the sky component and lays the run-up.
 */
#include "presentation/PieceLook.h"

#include "presentation/EnvironmentLook.h"
#include "presentation/TrackLook.h"
#include "presentation/WorldLook.h"
#include "track/Track.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

PieceLook& PieceLook::Shared() {
    static PieceLook shared;
    return shared;
}

void PieceLook::Dress(engine::Renderer& renderer, std::string_view object, int environment) {
    WorldLook::Dress(renderer, object, environment);
}

void PieceLook::LayLaneBeds(engine::World& world, engine::Transform& pieceRoot, const PieceRecord& spec) {
    TrackLook::LayLaneBeds(world, pieceRoot, spec);
}

void PieceLook::LayLand(engine::World& world, engine::Transform& parent, int environment, float length,
                        float trackHalfWidth) {
    TrackLook::LayLand(world, parent, environment, length, trackHalfWidth);
}

void PieceLook::DressTrack(Track& track) {
    // The component doubles as the mark of a dressed track, so a repeated call does not lay a
    // second run-up.
    if (track.gameObject().GetComponent<EnvironmentLook>()) return;
    track.gameObject().AddComponent<EnvironmentLook>();
    TrackLook::LayRunUp(track.gameObject().world(), track.transform());
}

} // namespace lanebound

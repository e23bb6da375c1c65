// The scene's entry point to the piece catalogue: at set-up it reads the lane-map files under
// the resources folder and builds the pieces, the coin pool and their wiring into the scene's track.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace lanebound {

class TrackCatalogue : public engine::Component {
public:
    void Awake() override;

    // Resources folder of the piece files.
    std::string folder = "Track";
    int builtPieces = 0;
};

} // namespace lanebound

// The land under the whole world, kept under the main camera so it reaches the far plane in every
// state: in front of the first track piece, on the menu, at game over and far beside the track.
// It lies just below the pieces' own ground, so the track always draws over it. It is laid in
// tiles because fog is worked out per vertex, and it moves a whole tile at a time.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace lanebound {

class WorldGround : public engine::Component {
public:
    // Lays the tiles under this object.
    void Awake() override;
    void LateUpdate() override;

    // Height of the ground's top; below the pieces' ground (0) and their water.
    float height = -1.0f;
    float tileSize = 150.0f;
    // Half the width covered on each side of the camera: the camera's far plane.
    float reach = 1500.0f;
    std::string material = "WorldGround";
};

} // namespace lanebound

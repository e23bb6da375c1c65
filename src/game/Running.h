// The ordinary running mode. So far its loop reads touches, lays the track and updates the
// meters every frame; moving the runner and placing the camera build on this.
#pragma once

#include "game/CharacterState.h"

#include <glm/vec3.hpp>

namespace lanebound {

class Running : public CharacterState {
public:
    // The scene's running state, found on first use and cached.
    static Running* Instance();

    engine::Routine Begin() override;

    glm::vec3 cameraOffset{0.0f, 33.0f, -33.0f}; // camera position relative to the runner
    float cameraAimOffset = 20.0f;              // height of the look-at point above the runner
    float cameraFOV = 60.0f;                    // for a 16:9 reference, divided by the aspect ratio
    bool transitionFromHeight = false;
    bool transitionFromPogostick = false;
    bool transitionFromRevive = false;
};

} // namespace lanebound

// Sky, fog and ambient light follow the environment the runner is in: the palette of the laid
// piece under the runner, blended over a moment of real time when the track changes environment.
// It also keeps the obstacles' look on the player's high-contrast and colour-blind options.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class Track;

class EnvironmentLook : public engine::Component {
public:
    // The environment a laid piece under world z was dressed for; -1 when no laid piece holds z.
    static int EnvironmentAt(const Track& track, float z);

    void Start() override;
    void LateUpdate() override;

    // Seconds a change of palette takes (real time, so a paused run still shows the right sky).
    float blendSeconds = 1.5f;

private:
    int _from = 0;
    int _to = 0;
    float _t = 1.0f;
};

} // namespace lanebound

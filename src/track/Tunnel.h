// A tunnel or stair zone: tells the running state when the runner enters and leaves, and fades
// the sky light along a stair well.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace lanebound {

class Tunnel : public engine::Component {
public:
    enum class TunnelType { Tunnel = 0, Upstair = 1, Downstair = 2, None = 3 };

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Height of the zone floor at z (from the zone start), for stairs.
    float GetYFromZ(float z) const;
    float GetDeltaY(float deltaZ) const { return slope * deltaZ; }
    float GetEndY() const;
    // Smooth step from a to b at f (0..1).
    static float Brightness(float a, float b, float f);

    TunnelType type = TunnelType::Tunnel;
    float tunnelLength = 0.0f;
    float slope = 0.0f;
    engine::Transform* start = nullptr;
    engine::Transform* end = nullptr;
    engine::Transform* fadeInOut = nullptr;
    float fadeDistance = 0.0f;
    float startZ = 0.0f;
    bool inTunnel = false;

private:
    engine::Routine Fade(float a, float b);
};

} // namespace lanebound

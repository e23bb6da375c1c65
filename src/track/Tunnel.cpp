/*
 * Measures a zone once in Start, then reports the runner's entry and exit according to the zone's
 * type. On stairs, entry also starts the Fade routine, which reads inTunnel, startZ and
 * fadeDistance while it runs, so these are set before it starts.
 */
#include "track/Tunnel.h"

#include "track/TrackLinks.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace lanebound {

void Tunnel::Start() {
    if (!start || !end) {
        // The slope stays 0 here, so the zone counts as level.
        if (auto* collider = gameObject().GetComponent<engine::Collider>()) tunnelLength = collider->WorldBounds().size.z;
        return;
    }
    const glm::vec3 s = start->Position(), e = end->Position();
    tunnelLength = e.z - s.z;
    slope = tunnelLength != 0.0f ? (e.y - s.y) / tunnelLength : 0.0f;
}

float Tunnel::GetYFromZ(float z) const {
    // z counts from the zone start. With a length of 20 and a rise of 5 the slope is 0.25, so z =
    // 8 lies 2 above the start; from 20 on the end height holds.
    if (z < tunnelLength) return slope * z + (start ? start->Position().y : 0.0f);
    return GetEndY();
}

float Tunnel::GetEndY() const { return end ? end->Position().y : 0.0f; }

float Tunnel::Brightness(float a, float b, float f) {
    const float t = std::clamp(f, 0.0f, 1.0f);
    // From 0.5 to 1, f = 0.25 gives a weight of 0.156 and a brightness of about 0.58.
    return a + (b - a) * (t * t * (3.0f - 2.0f * t));
}

void Tunnel::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    inTunnel = true;
    TrackRunnerLink& runner = TrackLinks::Runner();
    switch (type) {
    case TunnelType::Tunnel: runner.StartTunnel(tunnelLength); break;
    case TunnelType::Upstair:
        runner.StartUpstair(tunnelLength, *this);
        if (end && fadeInOut) {
            // Going up, the light rises between the fade marker and the end; going down, it dims
            // between the start and the marker.
            fadeDistance = end->Position().z - fadeInOut->Position().z;
            startZ = fadeInOut->Position().z;
            StartRoutine(Fade(0.5f, 1.0f));
        }
        break;
    case TunnelType::Downstair:
        runner.StartDownstair(tunnelLength, *this);
        if (start && fadeInOut) {
            fadeDistance = fadeInOut->Position().z - start->Position().z;
            startZ = start->Position().z;
            StartRoutine(Fade(1.0f, 0.5f));
        }
        break;
    case TunnelType::None: break;
    }
}

void Tunnel::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    TrackRunnerLink& runner = TrackLinks::Runner();
    switch (type) {
    case TunnelType::Tunnel: runner.EndTunnel(); break;
    case TunnelType::Upstair: runner.EndUpstair(); break;
    case TunnelType::Downstair: runner.EndDownstair(); break;
    case TunnelType::None: break;
    }
    // Tells a running fade to finish.
    inTunnel = false;
}

// Waits for the runner to reach the fade start, then eases the light every fifth frame.
engine::Routine Tunnel::Fade(float a, float b) {
    while (TrackLinks::Runner().Z() < startZ) co_yield engine::Routine::NextFrame;
    for (;;) {
        // Leaving the zone forces f to 1, so the light lands exactly on b instead of stopping
        // halfway. The same test keeps a zero distance out of the division.
        const float f = !inTunnel || fadeDistance <= 0.0f ? 1.0f : (TrackLinks::Runner().Z() - startZ) / fadeDistance;
        TrackLinks::Game().SetSkyBrightness(Brightness(a, b, f));
        if (f >= 1.0f) co_return;
        for (int i = 0; i < 5; ++i) co_yield engine::Routine::NextFrame;
    }
}

} // namespace lanebound

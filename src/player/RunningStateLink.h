// The running state as the runner and the track's zones reach it: where the run is (ground, roof,
// air), the stair and landing flags, the chase camera's field of view, and the tunnel and stair
// zones. The game's running state implements it; the runner finds it in the scene.
#pragma once

#include "player/CharacterState.h"

namespace lanebound {

class Tunnel;

class RunningStateLink : public CharacterState {
public:
    // The scene's running state, found on first use and cached (inactive objects included).
    static RunningStateLink* Instance();

    enum class RunPositions { ground = 0, station = 1, train = 2, movingTrain = 3, air = 4 };

    // Field of view for a 16:9 reference, divided by the camera's aspect ratio.
    virtual float CameraFieldOfView() const = 0;
    // The stair's height at distance atZ along the track; 0 without a stair.
    virtual float GetStairYAtZ(float atZ) const = 0;

    // Tunnel and stair zones (called by their triggers through the runner).
    virtual void StartTunnel(float length) = 0;
    virtual void EndTunnel() = 0;
    virtual void StartUpstair(float length, Tunnel& zone) = 0;
    virtual void EndUpstair() = 0;
    virtual void StartDownstair(float length, Tunnel& zone) = 0;
    virtual void EndDownstair() = 0;

    RunPositions currentRunPosition = RunPositions::ground;
    bool inStair = false;
    // The runner is coming down from a height (a flight or a spring jump) and may not jump or roll.
    bool transitionFromHeight = false;
    // Set by the spring jump as it hands back: the landing transition comes from its arc.
    bool transitionFromPogostick = false;
};

} // namespace lanebound

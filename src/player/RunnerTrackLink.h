// The track's view of the player's runner: where it is, its lane and jump, whether contacts are
// off, and the running state's tunnel and stair calls. Installed by the runner while it exists.
#pragma once

#include "track/TrackLinks.h"

namespace lanebound {

class Character;

class RunnerTrackLink : public TrackRunnerLink {
public:
    explicit RunnerTrackLink(Character& runner) : _runner(runner) {}

    bool Exists() const override { return true; }
    glm::vec3 Position() const override;
    int Lane() const override;
    bool IsAboveGround() const override;
    float JumpLength(float speed) const override;
    float JumpHeightNormal() const override;
    bool StopColliding() const override;
    void StartTunnel(float length) override;
    void EndTunnel() override;
    void StartUpstair(float length, Tunnel& zone) override;
    void EndUpstair() override;
    void StartDownstair(float length, Tunnel& zone) override;
    void EndDownstair() override;
    void ClearOnTrackPiece() override;

private:
    Character& _runner;
};

} // namespace lanebound

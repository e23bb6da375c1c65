#include "player/RunnerTrackLink.h"

#include "game/Running.h"
#include "player/Character.h"

namespace lanebound {

glm::vec3 RunnerTrackLink::Position() const { return _runner.Position(); }
int RunnerTrackLink::Lane() const { return _runner.trackIndex; }
bool RunnerTrackLink::IsAboveGround() const { return _runner.IsAboveGround(); }
float RunnerTrackLink::JumpLength(float speed) const { return _runner.JumpLength(speed, _runner.jumpHeightNormal); }
float RunnerTrackLink::JumpHeightNormal() const { return _runner.jumpHeightNormal; }
bool RunnerTrackLink::StopColliding() const { return _runner.stopColliding; }

void RunnerTrackLink::StartTunnel(float length) {
    if (Running* running = Running::Instance()) running->StartTunnel(length);
}

void RunnerTrackLink::EndTunnel() {
    if (Running* running = Running::Instance()) running->EndTunnel();
}

void RunnerTrackLink::StartUpstair(float length, Tunnel& zone) {
    if (Running* running = Running::Instance()) running->StartUpstair(length, zone);
}

void RunnerTrackLink::EndUpstair() {
    if (Running* running = Running::Instance()) running->EndUpstair();
}

void RunnerTrackLink::StartDownstair(float length, Tunnel& zone) {
    if (Running* running = Running::Instance()) running->StartDownstair(length, zone);
}

void RunnerTrackLink::EndDownstair() {
    if (Running* running = Running::Instance()) running->EndDownstair();
}

void RunnerTrackLink::ClearOnTrackPiece() { _runner.OnTrackPiece = nullptr; }

} // namespace lanebound

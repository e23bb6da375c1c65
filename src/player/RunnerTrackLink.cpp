/*
 * Answers the track's questions from the runner and passes its tunnel and stair calls to the
 * scene's running state. Runner values are read afresh at each call and not stored. The runner is
 * held by reference and not owned, so it must outlive this object.
 */
#include "player/RunnerTrackLink.h"

#include "player/Character.h"
#include "player/RunningStateLink.h"

namespace lanebound {

glm::vec3 RunnerTrackLink::Position() const { return _runner.Position(); }
int RunnerTrackLink::Lane() const { return _runner.trackIndex; }
bool RunnerTrackLink::IsAboveGround() const { return _runner.IsAboveGround(); }
// The caller chooses the speed, but the height is the tuned normal one, whatever jump the runner
// is making.
float RunnerTrackLink::JumpLength(float speed) const {
    return _runner.JumpLength(speed, _runner.tuning.jumpHeightNormal);
}
float RunnerTrackLink::JumpHeightNormal() const { return _runner.tuning.jumpHeightNormal; }
bool RunnerTrackLink::StopColliding() const { return _runner.stopColliding; }

// The running state is looked up at each call, and without one the call does nothing. The five
// zone calls that follow work the same way.
void RunnerTrackLink::StartTunnel(float length) {
    if (RunningStateLink* running = RunningStateLink::Instance()) running->StartTunnel(length);
}

void RunnerTrackLink::EndTunnel() {
    if (RunningStateLink* running = RunningStateLink::Instance()) running->EndTunnel();
}

void RunnerTrackLink::StartUpstair(float length, Tunnel& zone) {
    if (RunningStateLink* running = RunningStateLink::Instance()) running->StartUpstair(length, zone);
}

void RunnerTrackLink::EndUpstair() {
    if (RunningStateLink* running = RunningStateLink::Instance()) running->EndUpstair();
}

void RunnerTrackLink::StartDownstair(float length, Tunnel& zone) {
    if (RunningStateLink* running = RunningStateLink::Instance()) running->StartDownstair(length, zone);
}

void RunnerTrackLink::EndDownstair() {
    if (RunningStateLink* running = RunningStateLink::Instance()) running->EndDownstair();
}

void RunnerTrackLink::ClearOnTrackPiece() { _runner.OnTrackPiece = nullptr; }

} // namespace lanebound

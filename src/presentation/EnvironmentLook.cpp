// Following the runner's environment with the world's palette.
#include "presentation/EnvironmentLook.h"

#include "presentation/WorldLook.h"
#include "profile/Settings.h"
#include "track/Track.h"
#include "track/TrackLinks.h"
#include "track/TrackPiece.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

namespace {

float WatchedZ() {
    const TrackRunnerLink& runner = TrackLinks::Runner();
    if (runner.Exists()) return runner.Z();
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->transform().Position().z : 0.0f;
}

} // namespace

int EnvironmentLook::EnvironmentAt(const Track& track, float z) {
    for (const TrackPiece* piece : track.ActiveTrackPieces()) {
        if (!piece || !piece->CheckIfOnTrackPiece(z)) continue;
        // Pieces of every environment keep the dressing they were laid with; transition pieces
        // belong to one environment and are not dressed at lay time.
        return piece->RandomizeHoldExcuseNumber() >= 0 ? piece->RandomizeHoldExcuseNumber() : piece->specialId;
    }
    return -1;
}

void EnvironmentLook::Start() {
    const Track* track = gameObject().GetComponent<Track>();
    const int env = track ? EnvironmentAt(*track, WatchedZ()) : -1;
    _from = _to = env >= 0 ? env : 0;
    _t = 1.0f;
    WorldLook::Of(world()).ApplyEnvironment(_from, _to, _t);
}

void EnvironmentLook::LateUpdate() {
    WorldLook::Of(world()).ApplyOptions(Settings::HighContrastObstacles(), Settings::ColorBlindPalette());
    const Track* track = gameObject().GetComponent<Track>();
    const int env = track ? EnvironmentAt(*track, WatchedZ()) : -1;
    if (env >= 0 && env != _to) {
        // A change in the middle of a blend starts from the present mix's nearer end.
        _from = _t < 0.5f ? _from : _to;
        _to = env;
        _t = 0.0f;
    }
    if (_t >= 1.0f) return;
    _t = blendSeconds > 0.0f ? _t + engine::Time::UnscaledDeltaTime() / blendSeconds : 1.0f;
    WorldLook::Of(world()).ApplyEnvironment(_from, _to, _t);
}

} // namespace lanebound

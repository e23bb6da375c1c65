/*
 * Lays pooled coins on a jump-shaped arc. OnActivate sets their number from the jump length and
 * subscribes to speed changes; PositionCoins then moves those same coins without adding or
 * removing any. OnDeactivate unsubscribes before returning them, so a speed change cannot move
 * coins the pool has back.
 */
#include "track/pickups/ObjectJumpCurve.h"

#include "track/SpawnObject.h"
#include "track/TrackLinks.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

namespace {
std::string PathOf(const engine::Transform& t) {
    std::string path = t.gameObject().Name();
    for (const engine::Transform* p = t.Parent(); p; p = p->Parent()) path = p->gameObject().Name() + "/" + path;
    return path;
}
} // namespace

glm::vec3 ObjectJumpCurve::ArcPoint(float r, float v) const {
    const TrackRunnerLink& runner = TrackLinks::Runner();
    const float length = runner.JumpLength(v);
    // The factor 4r(1 - r) is 0 at both ends and 1 in the middle: a height of 20 gives 15 at r =
    // 0.25.
    const float height = runner.JumpHeightNormal();
    return transform().Position() + transform().Forward() * (length * (r - curveOffset)) +
           transform().Up() * (4.0f * r * (1.0f - r) * height);
}

void ObjectJumpCurve::OnActivate() {
    if (!HasPool()) return;
    if (activation == 1) engine::Log::Error("CoinJumpCurve has been activate twice. " + PathOf(transform()));
    activation += 1;
    const float v = TrackLinks::Game().LevelSpeed();
    const float length = TrackLinks::Runner().JumpLength(v);
    // A jump length of 100 with the default spacing and ratios puts coins at 0, 15 and so on to
    // 90, seven in all. A spacing of zero would never end the loop, hence the test.
    for (float d = length * beginRatio; d < length * endRatio && coinSpacing > 0.0f; d += coinSpacing)
        PlaceCoin(ArcPoint(length > 0.0f ? d / length : 0.0f, v));
    _speedHandle = TrackLinks::Runner().OnSpeedChanged.Subscribe([this](float speed) { PositionCoins(speed); });
}

void ObjectJumpCurve::PositionCoins(float speed) {
    const std::size_t n = activeobjs.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A lone coin sits at the start of the arc.
        const float r = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        activeobjs[i]->transform().SetPosition(ArcPoint(r, speed));
    }
}

void ObjectJumpCurve::OnDeactivate() {
    TrackLinks::Runner().OnSpeedChanged.Unsubscribe(&_speedHandle);
    if (activation > 0) activation -= 1;
    RemoveCoins();
}

} // namespace lanebound

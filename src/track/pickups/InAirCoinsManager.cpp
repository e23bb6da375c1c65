/*
 * Lays the coins of a flight in two stages: Spawn writes a path of (z, x) keys into curve, and the
 * PlaceCoins routine walks along it over many frames, asking CurveX for the x of each coin. The
 * routine appends coins to objs in order of rising z, which ReleaseCoinsBefore relies on.
 */
#include "track/pickups/InAirCoinsManager.h"

#include "track/PoolManager.h"
#include "track/SpawnObject.h"
#include "track/SpawnPool.h"
#include "track/Track.h"
#include "track/TrackLinks.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace lanebound {

float InAirCoinsManager::CurveX(float z) const {
    if (curve.empty()) return 0.0f;
    if (z <= curve.front().x) return curve.front().y;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (z <= curve[i].x) {
            const glm::vec2 a = curve[i - 1], b = curve[i];
            // Between keys (0, 0) and (100, 20), z = 25 gives t = 0.25 and x = 5. Outside the
            // keys, x holds at the nearest end.
            const float t = b.x > a.x ? (z - a.x) / (b.x - a.x) : 1.0f;
            return a.y + (b.y - a.y) * t;
        }
    }
    return curve.back().y;
}

void InAirCoinsManager::Spawn(float startZ, float length, float height) {
    Track* track = Track::Instance();
    if (!track) return;
    if (!pool) {
        if (PoolManager* manager = PoolManager::Instance()) pool = manager->GetSpawnPool("Coin");
    }
    const float changeLength = TrackLinks::Game().FlypackChangeTrackLength();
    const int lanes = track->numberOfTracks;
    curve.clear();
    int lane = 1;
    // Each round adds a straight stretch and a slanted one. With startZ 0, a stay of 60 and a
    // change length of 40, the keys lie at 0, 60 and 100, and the next round starts at 100.
    for (float z = startZ; z < startZ + length; z += changeLength + stayInTrackDistance) {
        curve.emplace_back(z, track->GetTrackX(lane));
        curve.emplace_back(z + stayInTrackDistance, track->GetTrackX(lane));
        // The clamp turns a step past the outer lane into staying in that lane.
        lane = std::clamp(lane + engine::Random::Shared().Range(-1, 2), 0, lanes - 1);
        curve.emplace_back(z + stayInTrackDistance + changeLength, track->GetTrackX(lane));
    }
    StartRoutine(PlaceCoins(startZ, length, height));
}

engine::Routine InAirCoinsManager::PlaceCoins(float startZ, float length, float height) {
    for (float z = startZ; z < startZ + length;) {
        Track* track = Track::Instance();
        if (!pool || !track) co_return;
        // The trail is laid as far ahead as the camera sees, not all at once.
        if (z > TrackLinks::Runner().Z() + layAhead) {
            // z is left unchanged, so the same coin is tried again next frame.
            co_yield engine::Routine::NextFrame;
            continue;
        }
        SpawnObject* coin = pool->Get();
        if (!coin) co_return;
        coin->transform().SetPosition(track->GetPosition(CurveX(z), z) + glm::vec3(0.0f, height, 0.0f));
        z += distance;
        coin->Activate();
        objs.push_back(coin);
        co_yield engine::Routine::NextFrame;
    }
}

void InAirCoinsManager::ReleaseCoinsBefore(float z) {
    // The first coin at or past z splits the list; everything in front of it has been passed.
    const auto behind = std::find_if(objs.begin(), objs.end(),
                                     [z](const SpawnObject* coin) { return coin->transform().Position().z >= z; });
    if (behind == objs.begin()) return;
    std::vector<SpawnObject*> passed(objs.begin(), behind);
    objs.erase(objs.begin(), behind);
    for (SpawnObject* coin : passed) coin->Deactivate();
    if (pool) pool->Put(passed);
}

void InAirCoinsManager::ReleaseCoins() {
    // Stopped first, so the routine cannot lay further coins after the list is emptied.
    StopAllRoutines();
    for (SpawnObject* coin : objs) coin->Deactivate();
    if (pool) pool->Put(objs);
    objs.clear();
}

} // namespace lanebound

// The autoplaying runner's eyes: one overlap query over the lanes ahead, each collider sorted by
// the look a player reads from it (its tag, its name, whether it is a pickup).
#include "bot/TrackView.h"

#include "track/pickups/Coin.h"
#include "track/pickups/IPickup.h"

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Bounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace lanebound {

namespace {

// Hidden objects stand far below the track.
constexpr float HIDDEN_BELOW = -100.0f;
// Far more colliders than a scene holds.
constexpr std::size_t MAX_CLASSIFIED = 1u << 16;

// The order of the tests decides the kind. Components come first, so a coin is told apart from the
// other pickups, then the tags and names that count even on a trigger. An empty result means the
// collider is of no interest, and Scan leaves it out.
std::optional<TrackView::Kind> KindOf(const engine::Collider& collider) {
    const engine::GameObject& object = collider.gameObject();
    const std::string& tag = object.Tag();
    const std::string& name = object.Name();
    using Kind = TrackView::Kind;
    if (object.GetComponent<Coin>()) return Kind::Coin;
    if (object.GetComponent<IPickup>()) return Kind::Pickup;
    if (tag == "FallIntoWater") return Kind::Water;
    if (tag == "Subway" || tag == "Underpass") return Kind::NoJump;
    if (tag == "OneWay") return Kind::NoTurn;
    if (name == "bush" || name == "lightSignal" || name == "powerbox") return Kind::Stumble;
    // From here on only colliders that block count: a trigger tagged "HitTrain" gets no kind and
    // is not taken for a Solid.
    if (collider.IsTrigger()) return std::nullopt;
    if (tag == "HitTrain" || tag == "HitBarrier" || tag == "HitMovingTrain") return Kind::Solid;
    if (name == "Ramp") return Kind::Ramp;
    if (name == "Roof" || name == "BridgeDeck") return Kind::Surface;
    return std::nullopt;
}

// The top face of a ramp's tilted slab, its two ends ordered along z.
void RampTop(const engine::Collider& collider, TrackView::Item& item) {
    // Works from the rotated shape, not the world bounds. The middle of the face lies half a
    // thickness up the slab's own y axis, and its ends half a length along its own z axis.
    // Untilted, with centre y 5, z 100 and half extents 1 and 10, the ends are at y 6, z 90 and
    // 110.
    const engine::CollisionShape shape = collider.WorldShape();
    const glm::vec3 top = shape.center + shape.rotation * glm::vec3(0.0f, shape.halfExtents.y, 0.0f);
    const glm::vec3 along = shape.rotation * glm::vec3(0.0f, 0.0f, shape.halfExtents.z);
    glm::vec3 a = top - along, b = top + along;
    // A slab turned round yields its far end first. The swap keeps topZ0 <= topZ1, which GroundAt
    // needs for its slope.
    if (a.z > b.z) std::swap(a, b);
    item.topZ0 = a.z;
    item.topY0 = a.y;
    item.topZ1 = b.z;
    item.topY1 = b.y;
}

} // namespace

std::optional<TrackView::Kind> TrackView::Classify(const engine::Collider& collider) {
    // Keyed by the collider and checked by its instance number, so a freed collider's address
    // reused by a new one is read afresh.
    if (_kinds.size() > MAX_CLASSIFIED) _kinds.clear(); // forgets freed colliders now and then
    // Taken after the clear above, which would leave the reference dangling. An unseen collider
    // gets an entry with instance 0 and so is read below; an empty kind is remembered too.
    Classified& known = _kinds[&collider];
    if (known.instance != collider.InstanceId()) {
        known.instance = collider.InstanceId();
        known.kind = KindOf(collider);
    }
    return known.kind;
}

int TrackView::LaneOf(float worldX) {
    // Lanes 0, 1, 2 are centred on -20, 0, 20. x = 9 gives 0.45, rounds to 0 and is lane 1; x = 11
    // gives lane 2; x = 45 would give 3 and is clamped to 2.
    return std::clamp(static_cast<int>(std::lround(worldX / LANE_SPACING)) + 1, 0, 2);
}

void TrackView::Scan(engine::World& world, float fromZ, float toZ, float runnerHalfWidth) {
    // Cleared before the early return, so a scan that cannot run leaves an empty view, not the
    // last one.
    for (auto& lane : _lanes) lane.clear();
    for (auto& lane : _ground) lane.clear();
    auto* physics = world.FindService<engine::PhysicsWorld>();
    if (!physics || toZ <= fromZ) return;
    // The box covers x -30 to 30, which is three lanes of 20, and y -20 to 60.
    const glm::vec3 centre(0.0f, 20.0f, (fromZ + toZ) * 0.5f);
    const glm::vec3 half(LANE_SPACING * 1.5f, 40.0f, (toZ - fromZ) * 0.5f);
    for (engine::Collider* collider : physics->OverlapBox(centre, half)) {
        if (!collider || !collider->IsActiveAndEnabled()) continue;
        const std::optional<Kind> kind = Classify(*collider);
        if (!kind) continue;
        const engine::Bounds bounds = collider->WorldBounds();
        const glm::vec3 lo = bounds.Min(), hi = bounds.Max();
        if (hi.y < HIDDEN_BELOW) continue;
        Item item;
        item.kind = *kind;
        // Extents are not cut to the scanned range: a train that began behind fromZ keeps its real
        // zMin.
        item.zMin = lo.z;
        item.zMax = hi.z;
        item.yMin = lo.y;
        item.yMax = hi.y;
        item.xMin = lo.x;
        item.xMax = hi.x;
        item.name = collider->gameObject().Name();
        if (*kind == Kind::Ramp) RampTop(*collider, item);
        for (int lane = 0; lane < 3; ++lane) {
            const float x = LaneX(lane);
            // With a half width of 4, lane 1 spans -4 to 4 and lane 0 spans -24 to -16. An item
            // from x -18 to -2 is therefore stored in both, and one that just touches an edge
            // counts.
            if (hi.x < x - runnerHalfWidth || lo.x > x + runnerHalfWidth) continue;
            _lanes[static_cast<std::size_t>(lane)].push_back(item);
        }
    }
    for (std::size_t l = 0; l < _lanes.size(); ++l) {
        std::vector<Item>& lane = _lanes[l];
        // GroundAt and IsWaterAt stop at the first item beginning past z, so they depend on this
        // order. The name settles ties without leaning on the order of the query's results.
        std::sort(lane.begin(), lane.end(), [](const Item& a, const Item& b) {
            if (a.zMin != b.zMin) return a.zMin < b.zMin;
            return a.name < b.name;
        });
        // Cut after sorting, so the furthest items go, and before _ground is filled, so that list
        // holds only items still in the lane.
        if (lane.size() > MAX_LANE_ITEMS) lane.resize(MAX_LANE_ITEMS);
        float reach = -std::numeric_limits<float>::infinity();
        for (Item& item : lane) {
            // Ends at 50, 20 and 80 give 50, 50 and 80: the short second item is not skipped until
            // the long first one is passed as well.
            reach = std::max(reach, item.zMax);
            item.reachSoFar = reach;
            if (item.kind == Kind::Surface || item.kind == Kind::Ramp) _ground[l].push_back(item);
        }
        // The copies carry a reach that counts unwalkable items too; worked out afresh, it lets
        // SkipPassed move on sooner.
        reach = -std::numeric_limits<float>::infinity();
        for (Item& item : _ground[l]) {
            reach = std::max(reach, item.zMax);
            item.reachSoFar = reach;
        }
    }
}

// A roof at 30 counts with reach 35 but not with reach 10, where the answer stays 0. Since the
// cursor only moves forward, calls that share one must not go back in z.
float TrackView::GroundAt(int lane, float z, float reach, std::size_t& cursor) const {
    float ground = 0.0f;
    const std::vector<Item>& items = Ground(lane);
    for (std::size_t i = SkipPassed(items, z, cursor); i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.zMin > z) break;
        if (item.zMax < z) continue;
        float top = 0.0f;
        if (item.kind == Kind::Surface) {
            top = item.yMax;
        } else if (item.kind == Kind::Ramp) {
            const float length = item.topZ1 - item.topZ0;
            // A ramp rising from y 0 at z 100 to y 28 at z 140 gives t = 0.25 and height 7 at z
            // 110. The clamp holds the end heights where the bounds reach past the face; a face
            // with no length counts as its high end.
            const float t = length > 0.0f ? std::clamp((z - item.topZ0) / length, 0.0f, 1.0f) : 1.0f;
            top = item.topY0 + (item.topY1 - item.topY0) * t;
        } else {
            continue;
        }
        if (top <= reach) ground = std::max(ground, top);
    }
    return ground;
}

bool TrackView::IsWaterAt(int lane, float z) const {
    bool water = false;
    for (const Item& item : Lane(lane)) {
        if (item.zMin > z) break;
        if (item.zMax < z) continue;
        if (item.kind == Kind::Water) water = true;
        // A deck may come before or after the water in the list, so it settles the answer at once.
        // A surface with its top at 5 or higher does not cover the water.
        if (item.kind == Kind::Surface && item.yMax < 5.0f) return false;
    }
    return water;
}

int TrackView::ItemCount() const {
    int count = 0;
    // An item that touches two lanes is counted twice.
    for (const auto& lane : _lanes) count += static_cast<int>(lane.size());
    return count;
}

} // namespace lanebound

/*
 * Turns a piece's record into objects in the world: colliders, tags, layers, looks, pickups,
 * scenery and triggers, all under one root. Build makes the root, fills in its TrackPiece and then
 * hands one Maker, with the shared world, record, root and layers, to a helper for each kind of
 * content. Neighbouring rows with the same structure in a lane become one long object, while
 * barriers and stumbling obstacles get one object per row. Barrier heights come from
 * PassabilityChecker, so the boxes agree with what the route search assumes. The piece's length
 * must be set before the helpers run, because the ground and the scenery are sized from it.
 */
#include "track/catalogue/PieceBuilder.h"

#include "track/BaseO.h"
#include "track/Bridge.h"
#include "track/MovingTrain.h"
#include "track/RandomizerHold.h"
#include "track/RandomizerOne.h"
#include "track/RandomizerTarget.h"
#include "track/SelectorOffset.h"
#include "track/SpawnUpgrade.h"
#include "track/TrackObject.h"
#include "track/TrackPhysics.h"
#include "track/TrackPiece.h"
#include "track/catalogue/PassabilityChecker.h"
#include "track/catalogue/PieceDressing.h"
#include "track/Tunnel.h"
#include "track/Tutorial.h"
#include "track/pickups/ChestPickup.h"
#include "track/pickups/CoinMagnetPickup.h"
#include "track/pickups/DoubleCoinPickup.h"
#include "track/pickups/DoubleScoreMultiplierPickup.h"
#include "track/pickups/FlypackPickup.h"
#include "track/pickups/GemPickup.h"
#include "track/pickups/ObjectJumpCurve.h"
#include "track/pickups/ObjectLine.h"
#include "track/pickups/ObjectPlaceholder.h"
#include "track/pickups/SpringJumpPickup.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace lanebound {

namespace {

constexpr float TRAIN_BODY = 28.0f; // the roof slab sits on top, up to 29
// Equal to the default trainHeight in PassabilityRules. The search uses that value and the builder
// this one, so the two have to change together.
constexpr float ROOF = 29.0f;
constexpr float LANE_WIDTH = 16.0f;
constexpr float HIGH_LINE = 90.0f; // above the high-line height, within a spring jump's reach
constexpr float TRAIN_CAR = 60.0f; // a moving train's section: two half lengths

struct Layers {
    int ground = 0;
    int obstacle = TrackPhysics::LayerByName("Obstacle");
    int structure = TrackPhysics::PRIORITY_LAYER;
    int bounce = TrackPhysics::LayerByName("HitBounceOnly");
    int ignored = TrackPhysics::LayerByName("KeepOnHelmet");
};

// Lives for one Build call and keeps references to its arguments. The objects it makes belong to
// the world, and the references it returns point at them.
class Maker {
public:
    Maker(engine::World& world, const PieceRecord& spec, engine::GameObject& root) : _world(world), _spec(spec), _root(root) {}

    engine::GameObject& Object(const std::string& name, const glm::vec3& local, engine::Transform* parent = nullptr) {
        // Without a parent the object hangs under the piece's root, and `local` is then measured
        // from the start of the piece.
        engine::GameObject& o = _world.CreateGameObject(name, parent ? parent : &_root.transform());
        o.transform().SetLocalPosition(local);
        return o;
    }

    engine::BoxCollider& Box(engine::GameObject& o, const glm::vec3& center, const glm::vec3& size, bool trigger) {
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetCenter(center);
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }

    // The look data may draw the kind of object as another shape inside the same box.
    void Look(engine::GameObject& o, engine::PrimitiveKind kind, const glm::vec3& center, const glm::vec3& size,
              const char* look, int environment = -1) {
        auto& r = o.AddComponent<engine::Renderer>();
        r.mesh.kind = kind;
        r.mesh.center = center;
        r.mesh.size = size;
        PieceDressing::Current().Dress(r, look, environment);
    }

    // A behaviour driven by the piece's notifications; the track object must exist before the
    // piece collects its track objects at set-up.
    template <typename T>
    T& Behaviour(engine::GameObject& o) {
        // Added only when absent, so several behaviours on one object share a single track object.
        if (!o.GetComponent<TrackObject>()) o.AddComponent<TrackObject>();
        return o.AddComponent<T>();
    }

    // Gives the near edge of a row. Callers use Z(to + 1) for the far edge of a run, so the row
    // after the last is a valid argument here, but not in Base, which reads the cell.
    float Z(int row) const { return _spec.rowLength * static_cast<float>(row); }
    float Base(int row, int lane) const {
        // Only a train cell lifts its items to the roof; items on a ramp cell stay at ground
        // height.
        return _spec.rows[static_cast<std::size_t>(row)].cells[lane].kind == CellKind::Train ? ROOF : 0.0f;
    }

    engine::World& _world;
    const PieceRecord& _spec;
    engine::GameObject& _root;
    Layers layers;
};

const char* TriggerTag(CellKind k) {
    switch (k) {
    case CellKind::JumpBarrier: return "JumpBarrier";
    case CellKind::HighBarrier: return "JumpHighBarrier";
    case CellKind::RollBarrier: return "RollBarrier";
    default: return "Untagged";
    }
}

void Barrier(Maker& m, CellKind k, int lane, int row) {
    // Barriers stand in the middle of their row: with rows of 20, row 3 puts one at 70.
    const float z = m.Z(row) + m._spec.rowLength * 0.5f;
    engine::GameObject& o = m.Object("Barrier", {PieceBuilder::LaneX(lane), 0.0f, z});
    o.SetTag("HitBarrier");
    o.SetLayer(m.layers.obstacle);
    o.AddComponent<FlagObject>();
    // The gap under a roll barrier is what a rolling runner passes through. Its box runs from 10
    // to 30, so it is 20 high with its centre at 20.
    const float bottom = k == CellKind::RollBarrier ? 10.0f : 0.0f;
    // Default rules are enough, because only a train's height is read from them.
    const float top = PassabilityChecker::ObstacleTop(k, {});
    const glm::vec3 center(0.0f, (bottom + top) * 0.5f, 0.0f), size(LANE_WIDTH, top - bottom, 2.0f);
    m.Box(o, center, size, false);
    m.Look(o, engine::PrimitiveKind::Box, center, size,
           k == CellKind::JumpBarrier ? "JumpBarrier" : k == CellKind::HighBarrier ? "HighBarrier" : "RollBarrier");
    // Entering and leaving this in one lane counts as passing the obstacle.
    engine::GameObject& trigger = m.Object("ObstacleTrigger", glm::vec3(0.0f), &o.transform());
    trigger.SetTag(TriggerTag(k));
    trigger.SetLayer(m.layers.ground);
    // As a child it sits at the barrier's place. It reaches from the ground to 30 and is deeper
    // than the barrier, 4 against 2, so it takes in the space over a low barrier as well as the
    // gap under a roll barrier.
    m.Box(trigger, {0.0f, 15.0f, 0.0f}, {LANE_WIDTH, 30.0f, 4.0f}, true);
}

void Stumbler(Maker& m, CellKind k, int lane, int row) {
    const char* name = k == CellKind::Bush ? "bush" : k == CellKind::LightSignal ? "lightSignal" : "powerbox";
    const float z = m.Z(row) + m._spec.rowLength * 0.5f;
    engine::GameObject& o = m.Object(name, {PieceBuilder::LaneX(lane), 0.0f, z});
    o.SetLayer(k == CellKind::Bush ? m.layers.obstacle : m.layers.bounce);
    o.AddComponent<FlagObject>();
    const float top = PassabilityChecker::ObstacleTop(k, {});
    // A trigger, unlike a barrier's solid box, and one unit narrower than the lane on each side.
    // With a top of 8 the centre lies at 4, which puts the foot on the ground.
    m.Box(o, {0.0f, top * 0.5f, 0.0f}, {LANE_WIDTH - 2.0f, top, 4.0f}, true);
    m.Look(o, k == CellKind::Bush ? engine::PrimitiveKind::Sphere : engine::PrimitiveKind::Box, {0.0f, top * 0.5f, 0.0f},
           {LANE_WIDTH - 2.0f, top, 4.0f}, k == CellKind::Bush ? "Bush" : k == CellKind::LightSignal ? "LightSignal" : "PowerBox");
}

// A train's hideable root at row `from` with its solid body (the look is added apart: a moving
// train's body moves, its root does not).
engine::GameObject& TrainRoot(Maker& m, const char* name, const char* tag, int layer, int lane, int from, float length) {
    engine::GameObject& o = m.Object(name, {PieceBuilder::LaneX(lane), 0.0f, m.Z(from)});
    o.SetTag(tag);
    o.SetLayer(layer);
    o.AddComponent<FlagObject>();
    // The origin is at the near end, so the box is centred half a length ahead. It stops at 28 to
    // leave room for the roof slab, which is a separate object without the train's tag.
    m.Box(o, {0.0f, TRAIN_BODY * 0.5f, length * 0.5f}, {LANE_WIDTH, TRAIN_BODY, length}, false);
    return o;
}

// Drawn car by car, each about a section long: the first car (the end the runner meets) is
// `look`, the others `look` + "Car".
void TrainLook(Maker& m, engine::GameObject& o, float length, const char* look) {
    // Rounds to the nearest number of cars and then stretches them to fill the run: a length of
    // 200 gives 3 cars of about 66.7. A short run still gets one.
    const int cars = std::max(1, static_cast<int>(std::lround(length / TRAIN_CAR)));
    const float car = length / static_cast<float>(cars);
    const std::string carLook = std::string(look) + "Car";
    for (int i = 0; i < cars; ++i) {
        engine::GameObject& c = m.Object("Car", {0.0f, 0.0f, car * static_cast<float>(i)}, &o.transform());
        m.Look(c, engine::PrimitiveKind::Box, {0.0f, ROOF * 0.5f, car * 0.5f}, {LANE_WIDTH, ROOF, car},
               i == 0 ? look : carLook.c_str());
    }
}

void StandingTrain(Maker& m, int lane, int from, int to) {
    // `to` is the last row of the run, included, so the far edge is the start of the row after it.
    // The other builders of runs measure the same way.
    const float length = m.Z(to + 1) - m.Z(from);
    engine::GameObject& o = TrainRoot(m, "Train", "HitTrain", m.layers.structure, lane, from, length);
    TrainLook(m, o, length, "TrainStanding");
    // The roof is ground to run on.
    engine::GameObject& roof = m.Object("Roof", glm::vec3(0.0f), &o.transform());
    // Fills the height from 28 to 29 above the body. It keeps the default layer and tag, so
    // touching it is not marked as hitting the train.
    m.Box(roof, {0.0f, (TRAIN_BODY + ROOF) * 0.5f, length * 0.5f}, {LANE_WIDTH, ROOF - TRAIN_BODY, length}, false);
}

void MovingTrainRun(Maker& m, int lane, int from, int to) {
    const float length = m.Z(to + 1) - m.Z(from);
    // The root is where runner and train meet; the body drives in from further ahead.
    engine::GameObject& root = TrainRoot(m, "MovingTrain", "HitMovingTrain", m.layers.obstacle, lane, from, length);
    TrainLook(m, m.Object("Body", glm::vec3(0.0f), &root.transform()), length, "TrainMoving");
    auto& train = m.Behaviour<MovingTrain>(root);
    train.speed = m._spec.movingTrainSpeed;
    train.halfLengthOfEachSection = 30;
    // Rounds as TrainLook does, so the count agrees with the cars drawn. The 60 here, the half
    // length of 30 above and TRAIN_CAR describe one section and must change together.
    train.trainCount = std::max(1, static_cast<int>(std::lround(length / 60.0f)));
    // A negative distance in the record means that the train does not stop; 0 is a real stopping
    // distance.
    if (m._spec.trainStopDistance >= 0) {
        train.willStop = true;
        train.distanceWhenStop = m._spec.trainStopDistance;
    }
}

void Ramp(Maker& m, int lane, int from, int to) {
    const float length = m.Z(to + 1) - m.Z(from);
    const float angle = std::atan2(ROOF, length);
    // The slab turns about its centre, so the object stands halfway along the run and halfway up
    // to the roof.
    engine::GameObject& o = m.Object("Ramp", {PieceBuilder::LaneX(lane), ROOF * 0.5f, m.Z(from) + length * 0.5f});
    // A negative turn about x raises the far end. Over a length of 60 the angle is atan2(29, 60),
    // about 26 degrees.
    o.transform().SetLocalRotation(glm::angleAxis(-angle, glm::vec3(1.0f, 0.0f, 0.0f)));
    // The slab follows the slope, so its length is the hypotenuse: about 66.6 for a run of 60 that
    // rises 29. Using the plain run length would leave a gap at both ends.
    const glm::vec3 size(LANE_WIDTH, 1.0f, std::hypot(length, ROOF));
    m.Box(o, glm::vec3(0.0f), size, false);
    // The look stands level: a wedge from the ground up to the roof over the ramp's rows.
    engine::GameObject& look = m.Object("Look", glm::vec3(0.0f), &o.transform());
    // Undoes the parent's turn; without it the wedge, which has a slope of its own, would be
    // tilted a second time.
    look.transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(1.0f, 0.0f, 0.0f)));
    m.Look(look, engine::PrimitiveKind::Wedge, glm::vec3(0.0f), {LANE_WIDTH, ROOF, length}, "Ramp");
}

void Water(Maker& m, int lane, int from, int to) {
    const float length = m.Z(to + 1) - m.Z(from);
    engine::GameObject& o = m.Object("water", {PieceBuilder::LaneX(lane), 0.0f, m.Z(from)});
    o.SetTag("FallIntoWater");
    o.SetLayer(m.layers.structure);
    // Two units wider than the lane on each side and 1 high, the same height as the search gives
    // water.
    m.Box(o, {0.0f, 0.5f, length * 0.5f}, {20.0f, 1.0f, length}, true);
    // Drawn at 0.1 because the ground's top lies at 0, and two surfaces at one height would
    // flicker through each other.
    m.Look(o, engine::PrimitiveKind::Plane, {0.0f, 0.1f, length * 0.5f}, {20.0f, 0.0f, length}, "Water");
}

// The deck is walked on like the ground, its top flush with the track: an edge higher than the
// runner's step offset is not a ledge the runner is sure to climb. No water lies under it: any
// touch of water is a fall, whatever stands above it, and the runner's trigger capsule is wider
// than its controller, so it would reach the water at the deck's foot before standing on the deck.
engine::GameObject& BridgeDeck(Maker& m, int lane, int from, int to) {
    const float length = m.Z(to + 1) - m.Z(from);
    engine::GameObject& o = m.Object("BridgeDeck", {PieceBuilder::LaneX(lane), 0.0f, m.Z(from)});
    // The box is 1 thick and centred at -0.5, which puts its top at 0. The drawn deck is raised to
    // 0.15, just over the water's surface at 0.1.
    m.Box(o, {0.0f, -0.5f, length * 0.5f}, {LANE_WIDTH, 1.0f, length}, false);
    // Drawn a little above the water beside it so that the walkway reads as lying over it.
    m.Look(o, engine::PrimitiveKind::Box, {0.0f, -0.35f, length * 0.5f}, {LANE_WIDTH, 1.0f, length}, "BridgeDeck");
    return o;
}

void Wall(Maker& m, bool left, int from, int to) {
    const float length = m.Z(to + 1) - m.Z(from);
    // The walls stand at 30 to either side, on the edges of the ground box, which is 60 wide.
    engine::GameObject& o = m.Object(left ? "LeftWall" : "RightWall", {left ? -30.0f : 30.0f, 0.0f, m.Z(from)});
    o.SetTag(left ? "HitLeftBoundSide" : "HitRightBoundSide");
    o.SetLayer(m.layers.structure);
    m.Box(o, {0.0f, 20.0f, length * 0.5f}, {2.0f, 40.0f, length}, false);
    m.Look(o, engine::PrimitiveKind::Box, {0.0f, 20.0f, length * 0.5f}, {2.0f, 40.0f, length}, "LaneWall");
}

// Builds a pickup of type T, which must have `pickupCollider` and `meshRenderer` members. The name
// also selects the look. A null parent hangs it under the piece's root.
template <typename T>
engine::GameObject& Pickup(Maker& m, const char* name, const glm::vec3& local, engine::Transform* parent) {
    engine::GameObject& o = m.Object(name, local, parent);
    auto& collider = o.AddComponent<engine::SphereCollider>();
    collider.SetIsTrigger(true);
    collider.SetRadius(5.0f);
    // Raised by its own radius, so the sphere rests on the point where the pickup is placed.
    collider.SetCenter({0.0f, 5.0f, 0.0f});
    auto& look = o.AddComponent<engine::Renderer>();
    look.mesh.kind = engine::PrimitiveKind::Box;
    look.mesh.center = {0.0f, 5.0f, 0.0f};
    look.mesh.size = glm::vec3(6.0f);
    PieceDressing::Current().Dress(look, name);
    auto& pickup = m.Behaviour<T>(o);
    // The behaviour gets plain pointers to components of its own object, so those must stay on it
    // as long as the pickup is in use.
    pickup.pickupCollider = &collider;
    pickup.meshRenderer = &look;
    return o;
}

void PowerUpSpot(Maker& m, const glm::vec3& local) {
    engine::GameObject& o = m.Object("PowerUpSpot", local);
    auto& spot = o.AddComponent<SpawnUpgrade>();
    engine::Transform* at = &o.transform();
    // All six pickups are built at once on the same point, and the spot receives a pointer to
    // each; nothing is chosen here.
    spot.doubleScoreMultiplier = &Pickup<DoubleScoreMultiplierPickup>(m, "DoubleScore", glm::vec3(0.0f), at);
    spot.flypackPickup = &Pickup<FlypackPickup>(m, "Flypack", glm::vec3(0.0f), at);
    spot.doubleCoins = &Pickup<DoubleCoinPickup>(m, "DoubleCoins", glm::vec3(0.0f), at);
    spot.magnetBooster = &Pickup<CoinMagnetPickup>(m, "CoinMagnet", glm::vec3(0.0f), at);
    spot.mysteryBox = &Pickup<ChestPickup>(m, "MysteryBox", glm::vec3(0.0f), at);
    spot.gem = &Pickup<GemPickup>(m, "Gem", glm::vec3(0.0f), at);
}

// Rows [from, to] of one lane where `same` holds for each, found in order.
template <typename F>
void Runs(const PieceRecord& spec, F same, const std::function<void(int, int)>& each) {
    const int n = static_cast<int>(spec.rows.size());
    for (int r = 0; r < n;) {
        if (!same(r)) {
            ++r;
            continue;
        }
        // Extends the run as far as it goes before reporting it, so runs never overlap. With
        // matches in rows 0, 1 and 3 the calls are (0, 1) and (3, 3); with no match there is none.
        int end = r;
        while (end + 1 < n && same(end + 1)) ++end;
        each(r, end);
        r = end + 1;
    }
}

void Zone(Maker& m, const ZoneSpec& zone) {
    const float z0 = m.Z(zone.from), length = m.Z(zone.to + 1) - z0;
    // Starts from reversed bounds so that the first lane sets both; the zone must therefore name
    // at least one lane. Lanes 0 and 2 together give a volume that covers lane 1 as well.
    int lo = 2, hi = 0;
    for (int lane : zone.lanes) {
        lo = std::min(lo, lane);
        hi = std::max(hi, lane);
    }
    const float x = (PieceBuilder::LaneX(lo) + PieceBuilder::LaneX(hi)) * 0.5f;
    // The lane positions are centres, so one lane width is added to take in the outer halves. A
    // single lane gives just that width.
    const float width = PieceBuilder::LaneX(hi) - PieceBuilder::LaneX(lo) + LANE_WIDTH;
    const auto volume = [&](engine::GameObject& o, float height) {
        m.Box(o, {0.0f, height * 0.5f, length * 0.5f}, {width, height, length}, true);
    };
    if (zone.kind == "tunnel" || zone.kind == "upstair" || zone.kind == "downstair") {
        engine::GameObject& o = m.Object(zone.kind, {x, 0.0f, z0});
        o.SetLayer(m.layers.ignored);
        volume(o, 40.0f);
        auto& tunnel = o.AddComponent<Tunnel>();
        tunnel.type = zone.kind == "tunnel"    ? Tunnel::TunnelType::Tunnel
                      : zone.kind == "upstair" ? Tunnel::TunnelType::Upstair
                                               : Tunnel::TunnelType::Downstair;
        // The markers are children of the zone's object, so they move with the piece when it is
        // laid.
        tunnel.start = &m.Object("Start", glm::vec3(0.0f), &o.transform()).transform();
        tunnel.end = &m.Object("End", {0.0f, 0.0f, length}, &o.transform()).transform();
        tunnel.fadeInOut = &m.Object("Fade", {0.0f, 0.0f, length * 0.5f}, &o.transform()).transform();
        // A slab from 40 to 42, directly on top of the volume and 4 units wider on each side.
        m.Look(o, engine::PrimitiveKind::Box, {0.0f, 41.0f, length * 0.5f}, {width + 8.0f, 2.0f, length},
               zone.kind == "tunnel" ? "Tunnel" : "Stairs");
        return;
    }
    if (zone.kind == "oneway") {
        // One passage per lane: the runner reads the passage's lane from its centre.
        for (int lane : zone.lanes) {
            // The route search refuses a lane change if any row it covers has such a zone in the
            // old or the new lane.
            engine::GameObject& o = m.Object("OneWay", {PieceBuilder::LaneX(lane), 0.0f, z0});
            o.SetTag("OneWay");
            m.Box(o, {0.0f, 15.0f, length * 0.5f}, {LANE_WIDTH, 30.0f, length}, true);
        }
        return;
    }
    // Any kind not handled above and not "subway" is built as an underpass.
    engine::GameObject& o = m.Object(zone.kind == "subway" ? "Subway" : "Underpass", {x, 0.0f, z0});
    o.SetTag(zone.kind == "subway" ? "Subway" : "Underpass");
    // An underpass has the lower volume, 25 against 40, though both are drawn with their cover at
    // 40. The search allows no jump to start in an underpass.
    volume(o, zone.kind == "subway" ? 40.0f : 25.0f);
    m.Look(o, engine::PrimitiveKind::Box, {0.0f, 41.0f, length * 0.5f}, {width, 2.0f, length},
           zone.kind == "subway" ? "Subway" : "Underpass");
}

// Scenery along one side of the track in one environment, in blocks about BLOCK long: each
// block shows one of its building variants ("Building<v>.<env>") set back from the rails by one
// of three distances, with one of its props ("Prop<v>.<env>") in front. Looks alone: the choices
// draw from the randomisers' own source, never from the one that lays the lanes.
void Scenery(Maker& m, engine::Transform& parent, int env, float side, float length) {
    constexpr float BLOCK = 100.0f, BLOCK_WIDTH = 12.0f, PROP_X = 35.0f, PROP = 6.0f;
    constexpr float HEIGHTS[] = {50.0f, 70.0f, 45.0f, 90.0f};
    constexpr int VARIANTS = 3;
    // The clamp keeps the index inside the table of four heights.
    const float height = HEIGHTS[std::clamp(env, 0, 3)];
    // Each environment's buildings stand at their own distance from the rails; the block's lane
    // offset (-20, 0 or +20 about the middle one) moves them further out.
    const float nearest = 45.0f + 5.0f * static_cast<float>(env);
    // `side` is -1 or 1 and mirrors the row. The 20 added here is the middle offset: environment 1
    // has a nearest distance of 50, so the row stands at 70 and its blocks end up at 50, 70 or 90.
    engine::GameObject& row = m.Object("Side", {side * (nearest + 20.0f), 0.0f, 0.0f}, &parent);
    engine::GameObject& props = m.Object("Props", {side * PROP_X, 0.0f, 0.0f}, &parent);
    row.SetLayer(m.layers.ignored);
    props.SetLayer(m.layers.ignored);
    // Rounded and stretched like the train cars: a length of 240 gives 2 blocks of 120, and a
    // short piece still gets one.
    const int blocks = std::max(1, static_cast<int>(std::lround(length / BLOCK)));
    const float block = length / static_cast<float>(blocks);
    const std::string suffix = "." + std::to_string(env);
    for (int b = 0; b < blocks; ++b) {
        const float z = block * static_cast<float>(b);
        engine::GameObject& slot = m.Object("Block", {0.0f, 0.0f, z}, &row.transform());
        slot.SetLayer(m.layers.ignored);
        // Both selectors sit on the slot, the parent of the building variants, so shifting the
        // slot moves whichever variant is shown. `looksOnly` is what keeps them away from the
        // draws that lay the lanes.
        slot.AddComponent<SelectorOffset>().looksOnly = true;
        slot.AddComponent<RandomizerOne>().looksOnly = true;
        engine::GameObject& prop = m.Object("Prop", {0.0f, 0.0f, z + block * 0.5f}, &props.transform());
        prop.SetLayer(m.layers.ignored);
        auto& pick = prop.AddComponent<RandomizerTarget>();
        pick.looksOnly = true;
        for (int v = 0; v < VARIANTS; ++v) {
            engine::GameObject& house = m.Object("Building", glm::vec3(0.0f), &slot.transform());
            house.SetLayer(m.layers.ignored);
            // Takes up 96 percent of the block, which leaves a gap of 4 between neighbours when
            // blocks are 100 long.
            m.Look(house, engine::PrimitiveKind::Box, {0.0f, height * 0.5f, block * 0.5f}, {BLOCK_WIDTH, height, block * 0.96f},
                   ("Building" + std::to_string(v) + suffix).c_str(), env);
            engine::GameObject& thing = m.Object("Thing", glm::vec3(0.0f), &prop.transform());
            thing.SetLayer(m.layers.ignored);
            // Twice as high as it is wide and centred at 6, so it stands on the ground.
            m.Look(thing, engine::PrimitiveKind::Box, {0.0f, PROP, 0.0f}, {PROP, PROP * 2.0f, PROP},
                   ("Prop" + std::to_string(v) + suffix).c_str(), env);
            // The props are listed explicitly, whereas the building variants are only made
            // children of their slot.
            pick.Targets.push_back(&thing);
        }
    }
}

void Dressing(Maker& m, TrackPiece& piece) {
    engine::GameObject& o = m.Object("Dressing", glm::vec3(0.0f));
    // Transition pieces belong to one environment; every other piece dresses for the one laid.
    const bool transition = m._spec.role == PieceRole::Start || m._spec.role == PieceRole::End;
    // Null for a transition piece, which has a single environment and nothing to switch between;
    // the uses below test for that.
    RandomizerHold* hold = transition ? nullptr : &o.AddComponent<RandomizerHold>();
    if (hold) hold->tp = &piece;
    // Read from the piece and not from the record, so Build has to set it before calling this.
    const float length = piece.zSize;
    for (int env = 0; env < 4; ++env) {
        if (transition && env != m._spec.environment) continue;
        engine::GameObject& look = m.Object("Env" + std::to_string(env), glm::vec3(0.0f), &o.transform());
        look.SetLayer(m.layers.ignored);
        for (float side : {-1.0f, 1.0f}) Scenery(m, look.transform(), env, side, length);
        PieceDressing::Current().LayLand(m._world, look.transform(), env, length, 30.0f);
        // Pushed in environment order with none left out, so the index in `children` is the
        // environment's number. Skipping one here would shift those after it.
        if (hold) hold->children.push_back(&look);
    }
}

void Items(Maker& m, TrackPiece& piece) {
    const PieceRecord& spec = m._spec;
    for (int lane = 0; lane < 3; ++lane) {
        const float x = PieceBuilder::LaneX(lane);
        const auto item = [&](int r) { return spec.rows[static_cast<std::size_t>(r)].cells[lane].item; };
        // High lines join consecutive rows well above the roofs.
        Runs(spec, [&](int r) { return item(r) == CellItem::HighCoins; }, [&](int from, int to) {
            // At 90 the line lies far over the roofs at 29, so it needs no split where the cells
            // below change height.
            engine::GameObject& o = m.Object("HighCoinLine", {x, HIGH_LINE, m.Z(from) + 5.0f});
            m.Behaviour<ObjectLine>(o).length = m.Z(to + 1) - m.Z(from);
        });
        // Coin lines join consecutive rows at one height.
        Runs(spec, [&](int r) { return item(r) == CellItem::Coins; }, [&](int from, int to) {
            int start = from;
            // Goes one row past the run so that the last stretch is closed too; testing `r <= to`
            // first keeps Base from reading that extra row. For coins in rows 2 to 5 with a train
            // in 4 and 5, this makes one line at height 0 for rows 2 and 3 and one at 29 for rows
            // 4 and 5.
            for (int r = from; r <= to + 1; ++r) {
                if (r <= to && m.Base(r, lane) == m.Base(start, lane)) continue;
                engine::GameObject& o = m.Object("CoinLine", {x, m.Base(start, lane), m.Z(start) + 5.0f});
                auto& line = m.Behaviour<ObjectLine>(o);
                line.length = m.Z(r) - m.Z(start);
                start = r;
            }
        });
        for (int r = 0; r < static_cast<int>(spec.rows.size()); ++r) {
            const glm::vec3 at(x, m.Base(r, lane), m.Z(r) + 5.0f);
            switch (item(r)) {
            // The curve begins at the edge of its row, while the other items placed here stand 5
            // units in.
            case CellItem::JumpArc: m.Behaviour<ObjectJumpCurve>(m.Object("CoinJumpCurve", {x, at.y, m.Z(r)})); break;
            case CellItem::Single: m.Behaviour<ObjectPlaceholder>(m.Object("CoinSpot", at)); break;
            case CellItem::PowerUp: PowerUpSpot(m, at); break;
            case CellItem::SpringJump: Pickup<SpringJumpPickup>(m, "SpringJump", at, nullptr); break;
            // A check point is only an entry in the piece's list, with lane and distance; no
            // object is made for it.
            case CellItem::CheckPoint: piece.CheckPoints.push_back({lane, m.Z(r)}); break;
            default: break;
            }
        }
    }
}

void Structures(Maker& m, TrackPiece& piece) {
    const PieceRecord& spec = m._spec;
    std::vector<engine::Transform*> bridges;
    // Runs parallel to `bridges`: entry i is the place in the piece's CheckPoints that belongs to
    // bridge i. Each is noted just before the point is added, so points may be added later but
    // none removed or reordered.
    std::vector<std::size_t> bridgeCheckPoints;
    for (int lane = 0; lane < 3; ++lane) {
        const auto kind = [&](int r) { return spec.rows[static_cast<std::size_t>(r)].cells[lane].kind; };
        const auto runsOf = [&](CellKind k, const std::function<void(int, int)>& each) {
            Runs(spec, [&](int r) { return kind(r) == k; }, each);
        };
        // Neighbouring rows of one kind always merge, so two trains directly behind each other in
        // the record become one long train.
        runsOf(CellKind::Train, [&](int a, int b) { StandingTrain(m, lane, a, b); });
        runsOf(CellKind::MovingTrain, [&](int a, int b) { MovingTrainRun(m, lane, a, b); });
        runsOf(CellKind::Ramp, [&](int a, int b) { Ramp(m, lane, a, b); });
        runsOf(CellKind::Water, [&](int a, int b) { Water(m, lane, a, b); });
        runsOf(CellKind::Bridge, [&](int a, int b) {
            bridges.push_back(&BridgeDeck(m, lane, a, b).transform());
            // A revived runner restarts on the bridge, not in the water.
            bridgeCheckPoints.push_back(piece.CheckPoints.size());
            piece.CheckPoints.push_back({lane, m.Z(a)});
        });
        // These kinds are built row by row: two barrier rows in succession give two barriers, each
        // with its own trigger.
        for (int r = 0; r < static_cast<int>(spec.rows.size()); ++r) {
            const CellKind k = kind(r);
            if (k == CellKind::JumpBarrier || k == CellKind::HighBarrier || k == CellKind::RollBarrier) Barrier(m, k, lane, r);
            if (k == CellKind::Bush || k == CellKind::LightSignal || k == CellKind::PowerBox) Stumbler(m, k, lane, r);
        }
    }
    // Walls belong to whole rows and not to a lane, so they are gathered once, outside the lane
    // loop.
    Runs(spec, [&](int r) { return spec.rows[static_cast<std::size_t>(r)].wallLeft; }, [&](int a, int b) { Wall(m, true, a, b); });
    Runs(spec, [&](int r) { return spec.rows[static_cast<std::size_t>(r)].wallRight; }, [&](int a, int b) { Wall(m, false, a, b); });
    // The component is added only when the piece has a bridge, and it hangs on the root because it
    // serves the bridges of all lanes.
    if (!bridges.empty()) {
        auto& bridge = m._root.AddComponent<Bridge>();
        bridge.bridges = bridges;
        bridge.checkPointIndex = bridgeCheckPoints;
        bridge.tp = &piece;
    }
}

void TutorialTriggers(Maker& m) {
    for (const TutorialTriggerSpec& t : m._spec.triggers) {
        engine::GameObject& o = m.Object("TutorialTrigger", {0.0f, 0.0f, m.Z(t.row)});
        o.SetLayer(m.layers.ignored);
        // As wide as the ground and 40 high, so it is met from any lane, on a roof as well; it is
        // only 2 deep and marks the start of its row.
        m.Box(o, {0.0f, 20.0f, 0.0f}, {60.0f, 40.0f, 2.0f}, true);
        // Added before the Tutorial component, in the order that Behaviour keeps for the other
        // notified components.
        o.AddComponent<TrackObject>();
        auto& tutorial = o.AddComponent<Tutorial>();
        // An empty text in the record means that no text is shown; the mesh and the other settings
        // still apply.
        tutorial.displayText = !t.text.empty();
        tutorial.text = t.text;
        tutorial.displayMesh = t.displayMesh;
        tutorial.meshDir = t.meshDir;
        tutorial.allowHelmet = t.allowHelmet;
        tutorial.endTutorial = t.endTutorial;
    }
}

} // namespace

// Builds the piece completely before returning it. The returned reference is to a component on the
// new root, which belongs to the world under `parent`.
TrackPiece& PieceBuilder::Build(engine::World& world, const PieceRecord& spec, engine::Transform& parent, float parkingX,
                                bool trainCopy) {
    engine::GameObject& root = world.CreateGameObject(trainCopy ? spec.name + "_train" : spec.name, &parent);
    // Parked 1000 units below the track, with `parkingX` setting the place sideways. All children
    // are placed relative to this root, so moving it moves the whole piece.
    root.transform().SetLocalPosition({parkingX, -1000.0f, 0.0f});
    auto& piece = root.AddComponent<TrackPiece>();
    piece.zSize = spec.ZSize();
    piece.probability = spec.probability;
    piece.zMinimum = spec.zMinimum;
    piece.zMaximumActive = spec.zMaximum.has_value();
    piece.zMaximum = spec.zMaximum.value_or(0.0f);
    // A train copy counts as a train piece even if its record does not say so; its name ends in
    // "_train" to tell it from the plain one.
    piece.isTrain = spec.train || trainCopy;
    piece.isSpecial = spec.list == PieceList::Special;
    piece.specialId = spec.environment;
    piece.noRandom = spec.list == PieceList::Fixed;
    piece.isTutorial = spec.role == PieceRole::Tutorial;
    // Overrides the range from the record with an impossible one: no distance is both at least
    // 1000000 and at most -1.
    if (spec.list == PieceList::Flight) {
        piece.zMinimum = 1000000.0f;
        piece.zMaximumActive = true;
        piece.zMaximum = -1.0f;
    }
    Maker m(world, spec, root);
    engine::GameObject& ground = m.Object("Ground", glm::vec3(0.0f));
    // One solid box under the whole piece with its top at 0, the height from which every other
    // part is measured.
    m.Box(ground, {0.0f, -0.5f, piece.zSize * 0.5f}, {60.0f, 1.0f, piece.zSize}, false);
    m.Look(ground, engine::PrimitiveKind::Box, {0.0f, -0.5f, piece.zSize * 0.5f}, {60.0f, 1.0f, piece.zSize}, "Ground");
    PieceDressing::Current().LayLaneBeds(world, root.transform(), spec);
    Dressing(m, piece);
    Structures(m, piece);
    Items(m, piece);
    for (const ZoneSpec& zone : spec.zones) Zone(m, zone);
    TutorialTriggers(m);
    return piece;
}

} // namespace lanebound

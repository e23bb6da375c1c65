/*
 * Builds the scene side of a loaded catalogue: a coin pool, the track's environment tables and the
 * parked pieces. Build does this inside one world build, first preparing pool and track, then
 * walking the records in order, having PieceBuilder make each piece and wiring the fixed ones into
 * the track by role. The pool receives MakeCoin as its factory for coins. The records are expected
 * to have passed the loader's checks, since their environment is used as an index.
 */
#include "track/catalogue/TrackSceneBuilder.h"

#include "track/PoolManager.h"
#include "track/SpawnObject.h"
#include "track/SpawnPool.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/catalogue/PieceBuilder.h"
#include "track/catalogue/PieceDressing.h"
#include "track/pickups/Coin.h"
#include "track/pickups/PickupRotate.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lanebound {

namespace {

// Distance in x between waiting pieces: the first is parked at 200, the second at 400.
constexpr float PARKING_SPACING = 200.0f;

// Used when Build is given no track. The side markers at -20 and 20 match PieceBuilder::LaneX for
// lanes 0 and 2, so the two must change together.
Track& MakeTrack(engine::World& world) {
    engine::GameObject& trackObject = world.CreateGameObject("Track");
    engine::GameObject& left = world.CreateGameObject("TrackLeft", &trackObject.transform());
    left.transform().SetLocalPosition({-20.0f, 0.0f, 0.0f});
    engine::GameObject& right = world.CreateGameObject("TrackRight", &trackObject.transform());
    right.transform().SetLocalPosition({20.0f, 0.0f, 0.0f});
    Track& track = trackObject.AddComponent<Track>();
    track.trackLeft = &left.transform();
    track.trackRight = &right.transform();
    return track;
}

} // namespace

engine::GameObject& TrackSceneBuilder::MakeCoin(engine::Transform& parent) {
    engine::World& world = parent.gameObject().world();
    // Built as one, so the coin wakes with every field already set.
    world.BeginBuild();
    engine::GameObject& coin = world.CreateGameObject("Coin", &parent);
    engine::GameObject& pivot = world.CreateGameObject("Pivot", &coin.transform());
    // The pivot is raised by the same 5 as the collider's centre below, which keeps the visible
    // coin inside its trigger sphere.
    pivot.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    auto& look = pivot.AddComponent<engine::Renderer>();
    look.mesh.kind = engine::PrimitiveKind::Cylinder;
    look.mesh.size = {6.0f, 1.0f, 6.0f};
    // Dress may switch mesh.kind to Model, so the size test has to come after it.
    PieceDressing::Current().Dress(look, "Coin");
    // The coin model is a standing disc 0.6 across.
    if (look.mesh.kind == engine::PrimitiveKind::Model) look.mesh.size = glm::vec3(10.0f);
    engine::GameObject& doubleLook = world.CreateGameObject("Double", &pivot.transform());
    auto& doubleRender = doubleLook.AddComponent<engine::Renderer>();
    doubleRender.mesh.kind = engine::PrimitiveKind::Cylinder;
    doubleRender.mesh.size = {7.0f, 1.5f, 7.0f};
    PieceDressing::Current().Dress(doubleRender, "CoinDouble");
    if (doubleRender.mesh.kind == engine::PrimitiveKind::Model) doubleRender.mesh.size = glm::vec3(12.0f);
    // The larger double look starts hidden, leaving only the plain coin visible.
    doubleRender.SetEnabled(false);
    auto& collider = coin.AddComponent<engine::SphereCollider>();
    collider.SetIsTrigger(true);
    collider.SetRadius(4.0f);
    collider.SetCenter({0.0f, 5.0f, 0.0f});
    coin.AddComponent<SpawnObject>();
    auto& rotate = coin.AddComponent<PickupRotate>();
    rotate.target = &pivot.transform();
    auto& pickup = coin.AddComponent<Coin>();
    pickup.pickupCollider = &collider;
    pickup.meshRenderer = &look;
    pickup.doubleRender = &doubleRender;
    pickup.rotate = &rotate;
    world.EndBuild();
    return coin;
}

TrackSceneBuilder::Result TrackSceneBuilder::Build(engine::World& world, const PieceCatalogue& catalogue, Track* into) {
    Result result;
    world.BeginBuild();
    if (!PoolManager::Instance()) world.CreateGameObject("PoolManager").AddComponent<PoolManager>();
    engine::GameObject& pools = world.CreateGameObject("Pools");
    engine::GameObject& coinPool = world.CreateGameObject("CoinPool", &pools.transform());
    result.coins = &coinPool.AddComponent<SpawnPool>();
    result.coins->poolName = "Coin";
    // The lambda captures nothing, so the pool can go on using it after Build has returned.
    result.coins->objectPrefab = [](engine::Transform& parent) -> engine::GameObject& { return MakeCoin(parent); };

    Track& track = into ? *into : MakeTrack(world);
    // The tables only ever grow, so a supplied track keeps entries it already has; the loop then
    // numbers the first four.
    if (track.pairs.size() < 4) track.pairs.resize(4);
    if (track.trainpairs.size() < 4) track.trainpairs.resize(4);
    for (int env = 0; env < 4; ++env) {
        track.pairs[static_cast<std::size_t>(env)].index = env;
        track.trainpairs[static_cast<std::size_t>(env)].index = env;
    }
    result.track = &track;
    PieceDressing::Current().DressTrack(track);

    engine::GameObject& holder = world.CreateGameObject("Pieces");
    for (const PieceRecord& spec : catalogue.pieces) {
        // Waiting pieces stand side by side, so their colliders never touch.
        const auto parking = [&] { return PARKING_SPACING * static_cast<float>(result.pieces.size() + 1); };
        // parking() reads the current size of result.pieces, so each piece must be pushed before
        // the next is built. A flight record uses two places: with two pieces already stored, its
        // copies stand at 600 and 800, and the result holds more pieces than the catalogue.
        TrackPiece& piece = PieceBuilder::Build(world, spec, holder.transform(), parking());
        result.pieces.push_back(&piece);
        if (spec.list == PieceList::Flight) {
            // The flight sequence is taken from whichever catalogue list is in force.
            result.pieces.push_back(&PieceBuilder::Build(world, spec, holder.transform(), parking(), true));
            continue;
        }
        if (spec.list != PieceList::Fixed) continue;
        auto& pairs = spec.train ? track.trainpairs : track.pairs;
        // This reference stays within bounds because the tables hold at least four entries and the
        // loader limits environment to 0 to 3.
        EnvironmentPair& pair = pairs[static_cast<std::size_t>(spec.environment)];
        // Each slot holds one pointer, so the later of two records for the same slot wins. Start
        // and end depend on environment and train flag, landing on the train flag alone, and the
        // tutorial on neither.
        switch (spec.role) {
        case PieceRole::Start: pair.startPiece = &piece; break;
        case PieceRole::End: pair.endPiece = &piece; break;
        case PieceRole::Landing: (spec.train ? track.trainJetpackLandingPiece : track.jetpackLandingPiece) = &piece; break;
        case PieceRole::Tutorial: track.tutorialTrackPiece = &piece; break;
        case PieceRole::None: break;
        }
    }
    world.EndBuild();
    return result;
}

} // namespace lanebound

/*
 * Binds the string keys of scene JSON to C++ members, so that track components can be built and
 * filled from data. One function walks through the types and makes a TypeBuilder for each: Field
 * takes plain values, Ref and Refs take pointers to other objects, and Base names a parent type.
 * Where a member is not a plain value, Custom hands the JSON to a reader that fills the component,
 * or sets an error text and returns false. The key strings are the contract with the scene data,
 * so renaming a member does not rename its key.
 */
#include "track/TrackTypes.h"

#include "track/AnimationActivator.h"
#include "track/AnimationsActivator.h"
#include "track/CarSpawner.h"
#include "track/Mirror.h"
#include "track/MoveRecycle.h"
#include "track/InitMaterials.h"
#include "track/MovingTrain.h"
#include "track/OnTriggerObject.h"
#include "track/OnlyOneTheme.h"
#include "track/PoolManager.h"
#include "track/RandomizerHold.h"
#include "track/RandomizerOne.h"
#include "track/RandomizerSelector.h"
#include "track/RandomizerTarget.h"
#include "track/RendererActivator.h"
#include "track/RenderersActivator.h"
#include "track/SelectorOffset.h"
#include "track/SpawnObject.h"
#include "track/SpawnPool.h"
#include "track/SpawnUpgrade.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrafficCar.h"
#include "track/TrafficLight.h"
#include "track/TrafficSystem.h"
#include "track/TriggerO.h"
#include "track/TriggerOAnimation.h"
#include "track/Tunnel.h"
#include "track/Tutorial.h"
#include "track/catalogue/TrackCatalogue.h"
#include "track/pickups/ChestPickup.h"
#include "track/pickups/CoinMagnetPickup.h"
#include "track/pickups/DoubleCoinPickup.h"
#include "track/pickups/DoubleScoreMultiplierPickup.h"
#include "track/pickups/FlypackPickup.h"
#include "track/pickups/GemPickup.h"
#include "track/pickups/ObjectJumpCurve.h"
#include "track/pickups/ObjectLine.h"
#include "track/pickups/ObjectPlaceholder.h"
#include "track/pickups/PickupParticles.h"

#include "engine/data/SceneLoader.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/DataFields.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

namespace {

// "car": "Templates/MenuCar": each car of the spawner's pool is an instance of that template.
bool ReadCarTemplate(CarSpawner& spawner, const nlohmann::json& j, std::string& error) {
    // The comma expression stores the message and yields false, so the failure is reported and
    // returned in one statement, with carPrefab left as it was.
    if (!j.is_string()) return (error = "expected a template name", false);
    const std::string name = j.get<std::string>();
    // The name is captured by value because the factory runs later, when j may be gone. It returns
    // a reference, so every path has to produce an object.
    spawner.carPrefab = [name](engine::Transform& parent) -> engine::GameObject& {
        // The world comes from the parent at call time, so the reader itself needs none while data
        // is loading.
        engine::World& world = parent.gameObject().world();
        // A null result falls through to the empty object below, which gets the same name and the
        // same parent as a real car would.
        if (engine::GameObject* car = world.Get<engine::SceneLoader>().Instantiate(name, &parent)) return *car;
        // Logged by the template library; an empty car keeps the pool whole.
        return world.CreateGameObject(name, &parent);
    };
    return true;
}

// "checkPoints": [{"TrackNumber": 0, "Z": 40}, ...]
bool ReadCheckPoints(TrackPiece& piece, const nlohmann::json& j, std::string& error) {
    if (!j.is_array()) return (error = "expected an array of check points", false);
    // Cleared only after the array test: a value of the wrong kind leaves the old list alone,
    // while an array replaces it instead of adding to it.
    piece.CheckPoints.clear();
    for (const auto& c : j) {
        // The object test has to come first, because value() throws on anything else. A missing
        // key yields a null default, which fails the number tests, so absent and mistyped keys end
        // in the same error. TrackNumber 2 passes but 2.0 does not; Z may be 40 or 40.5.
        if (!c.is_object() || !c.value("TrackNumber", nlohmann::json()).is_number_integer() ||
            !c.value("Z", nlohmann::json()).is_number())
            return (error = "a check point needs a whole TrackNumber and a number Z", false);
        // Both kinds were checked above, so these conversions cannot throw. Points keep the order
        // of the array, and those read before a bad entry stay in the list when the reader returns
        // false.
        piece.CheckPoints.push_back({c["TrackNumber"].get<int>(), c["Z"].get<float>()});
    }
    return true;
}

// A pickup placed by scene data (the spring jump's bonus group): its trigger and its look.
template <typename T>
void RegisterPickup(engine::ComponentRegistry& registry, const char* name) {
    // The members are IPickup's; as members of T they are what the builder takes.
    engine::Component* T::*collider = &T::pickupCollider;
    engine::Component* T::*look = &T::meshRenderer;
    // The members are plain Component pointers, so the type names given here are what says which
    // kind of component each key refers to. All pickups registered through this helper share the
    // two keys.
    engine::TypeBuilder<T>(registry, name).Ref("pickupCollider", collider, "SphereCollider").Ref("meshRenderer", look, "Renderer");
}

} // namespace

// Adding a data-driven component means adding its entry here. The registered name is a string of
// its own, and Ref and Base calls elsewhere in this function repeat such names, so a changed name
// has to be changed in those places too.
void RegisterTrackTypes(engine::ComponentRegistry& registry) {
    RegisterPickup<FlypackPickup>(registry, "FlypackPickup");
    RegisterPickup<CoinMagnetPickup>(registry, "CoinMagnetPickup");
    RegisterPickup<DoubleCoinPickup>(registry, "DoubleCoinPickup");
    RegisterPickup<DoubleScoreMultiplierPickup>(registry, "DoubleScoreMultiplierPickup");
    RegisterPickup<ChestPickup>(registry, "ChestPickup");
    RegisterPickup<GemPickup>(registry, "GemPickup");
    // The landing and tutorial pieces name TrackPiece as the component they expect, while
    // trackLeft and trackRight are bound without a component name.
    engine::TypeBuilder<Track>(registry, "Track")
        .Ref("trackLeft", &Track::trackLeft)
        .Ref("trackRight", &Track::trackRight)
        .Field("numberOfTracks", &Track::numberOfTracks)
        .Field("cleanUpDistance", &Track::cleanUpDistance)
        .Field("aheadDistance", &Track::aheadDistance)
        .Ref("jetpackLandingPiece", &Track::jetpackLandingPiece, "TrackPiece")
        .Ref("trainJetpackLandingPiece", &Track::trainJetpackLandingPiece, "TrackPiece")
        .Ref("tutorialTrackPiece", &Track::tutorialTrackPiece, "TrackPiece");
    // checkPoints goes through a reader because it is a list of number pairs that needs checking
    // entry by entry; the other keys map straight onto single values.
    engine::TypeBuilder<TrackPiece>(registry, "TrackPiece")
        .Field("zSize", &TrackPiece::zSize)
        .Field("probability", &TrackPiece::probability)
        .Field("zMinimum", &TrackPiece::zMinimum)
        .Field("zMaximumActive", &TrackPiece::zMaximumActive)
        .Field("zMaximum", &TrackPiece::zMaximum)
        .Field("isTutorial", &TrackPiece::isTutorial)
        .Field("isSpecial", &TrackPiece::isSpecial)
        .Field("specialId", &TrackPiece::specialId)
        .Field("isTrain", &TrackPiece::isTrain)
        .Field("noRandom", &TrackPiece::noRandom)
        .Custom("checkPoints", ReadCheckPoints);
    // Entries without keys still matter: they let scene data name the type, which then starts with
    // its default member values.
    engine::TypeBuilder<TrackObject>(registry, "TrackObject");
    engine::TypeBuilder<FlagObject>(registry, "FlagObject");
    engine::TypeBuilder<OnTriggerObject>(registry, "OnTriggerObject");
    engine::TypeBuilder<PickupParticles>(registry, "PickupParticles");
    engine::TypeBuilder<SpawnObject>(registry, "SpawnObject");
    engine::TypeBuilder<PoolManager>(registry, "PoolManager");
    engine::TypeBuilder<SpawnPool>(registry, "SpawnPool")
        .Field("poolName", &SpawnPool::poolName)
        .Field("numDeletedPerCleanup", &SpawnPool::numDeletedPerCleanup)
        .Field("cleanupIntervalInSeconds", &SpawnPool::cleanupIntervalInSeconds)
        .Field("spawnPoint", &SpawnPool::spawnPoint)
        .Field("spawnSpacing", &SpawnPool::spawnSpacing);
    // Refs fills a list of objects from one key, whereas Ref fills a single pointer; tp must lead
    // to a TrackPiece.
    engine::TypeBuilder<RandomizerHold>(registry, "RandomizerHold")
        .Refs("children", &RandomizerHold::children)
        .Ref("tp", &RandomizerHold::tp, "TrackPiece");
    engine::TypeBuilder<RandomizerSelector>(registry, "RandomizerSelector")
        .Refs("selected", &RandomizerSelector::selected)
        .Ref("tp", &RandomizerSelector::tp, "TrackPiece");
    engine::TypeBuilder<RandomizerOne>(registry, "RandomizerOne");
    // This key starts with a capital, unlike children and selected above, and data has to spell it
    // the same way.
    engine::TypeBuilder<RandomizerTarget>(registry, "RandomizerTarget").Refs("Targets", &RandomizerTarget::Targets);
    engine::TypeBuilder<SpawnUpgrade>(registry, "SpawnUpgrade")
        .Ref("doubleScoreMultiplier", &SpawnUpgrade::doubleScoreMultiplier)
        .Ref("flypackPickup", &SpawnUpgrade::flypackPickup)
        .Ref("doubleCoins", &SpawnUpgrade::doubleCoins)
        .Ref("magnetBooster", &SpawnUpgrade::magnetBooster)
        .Ref("mysteryBox", &SpawnUpgrade::mysteryBox)
        .Ref("gem", &SpawnUpgrade::gem);
    engine::TypeBuilder<SelectorOffset>(registry, "SelectorOffset")
        .Field("left", &SelectorOffset::left)
        .Field("mid", &SelectorOffset::mid)
        .Field("right", &SelectorOffset::right);
    // Registered ahead of the types that name it as their base. They do not list poolName again,
    // since that key belongs to this entry.
    engine::TypeBuilder<CoinPattern>(registry, "CoinPattern").Field("poolName", &CoinPattern::poolName);
    engine::TypeBuilder<ObjectLine>(registry, "ObjectLine")
        .Base("CoinPattern")
        .Field("length", &ObjectLine::length)
        .Field("spacing", &ObjectLine::spacing)
        .Field("topLevelHight", &ObjectLine::topLevelHight);
    engine::TypeBuilder<ObjectJumpCurve>(registry, "ObjectJumpCurve")
        .Base("CoinPattern")
        .Field("curveOffset", &ObjectJumpCurve::curveOffset)
        .Field("coinSpacing", &ObjectJumpCurve::coinSpacing)
        .Field("beginRatio", &ObjectJumpCurve::beginRatio)
        .Field("endRatio", &ObjectJumpCurve::endRatio);
    engine::TypeBuilder<ObjectPlaceholder>(registry, "ObjectPlaceholder").Base("CoinPattern");
    engine::TypeBuilder<MovingTrain>(registry, "MovingTrain")
        .Field("type", &MovingTrain::type)
        .Field("halfLengthOfEachSection", &MovingTrain::halfLengthOfEachSection)
        .Field("willStop", &MovingTrain::willStop)
        .Field("distanceWhenStop", &MovingTrain::distanceWhenStop)
        .Field("speed", &MovingTrain::speed)
        .Field("trainCount", &MovingTrain::trainCount)
        .Field("trainPassSound", &MovingTrain::trainPassSound)
        .Ref("childFollow", &MovingTrain::childFollow);
    // No keys: the lengths of the two phases are the constants redTime and greenTime, so changing
    // them takes a code change.
    engine::TypeBuilder<TrafficSystem>(registry, "TrafficSystem");
    // Either lamp may be left out, as the light tests each pointer before switching it.
    engine::TypeBuilder<TrafficLight>(registry, "TrafficLight")
        .Ref("redLight", &TrafficLight::redLight)
        .Ref("greenLight", &TrafficLight::greenLight);
    // car is a template name in data but a factory function in the component, hence the custom
    // reader.
    engine::TypeBuilder<CarSpawner>(registry, "CarSpawner")
        .Custom("car", ReadCarTemplate)
        .Ref("endPoint", &CarSpawner::endPoint)
        .Ref("waitPoint", &CarSpawner::waitPoint)
        .Field("delay", &CarSpawner::delay)
        .Field("duation", &CarSpawner::duation)
        .Field("maxAmount", &CarSpawner::maxAmount);
    // maxSpeed is an upper bound, since each spawn draws its own top speed from 66 to 100 percent
    // of it. acceleration has to be above zero because the braking distance is divided by it.
    engine::TypeBuilder<TrafficCar>(registry, "TrafficCar")
        .Field("acceleration", &TrafficCar::acceleration)
        .Field("maxSpeed", &TrafficCar::maxSpeed);
    // Without both start and end the zone takes its length from its collider and has no slope.
    // Without fadeInOut a stair zone leaves the sky light alone.
    engine::TypeBuilder<Tunnel>(registry, "Tunnel")
        .Field("type", &Tunnel::type)
        .Ref("start", &Tunnel::start)
        .Ref("end", &Tunnel::end)
        .Ref("fadeInOut", &Tunnel::fadeInOut);
    // arrow and track have no keys because Tutorial::Start looks them up. meshDir is in degrees
    // and time in seconds.
    engine::TypeBuilder<Tutorial>(registry, "Tutorial")
        .Field("displayText", &Tutorial::displayText)
        .Field("text", &Tutorial::text)
        .Field("displayMesh", &Tutorial::displayMesh)
        .Field("meshDir", &Tutorial::meshDir)
        .Field("time", &Tutorial::time)
        .Field("allowHelmet", &Tutorial::allowHelmet)
        .Field("endTutorial", &Tutorial::endTutorial);
    engine::TypeBuilder<AnimationActivator>(registry, "AnimationActivator");
    engine::TypeBuilder<AnimationsActivator>(registry, "AnimationsActivator");
    engine::TypeBuilder<RendererActivator>(registry, "RendererActivator");
    engine::TypeBuilder<RenderersActivator>(registry, "RenderersActivator");
    engine::TypeBuilder<Mirror>(registry, "Mirror");
    engine::TypeBuilder<MoveRecycle>(registry, "MoveRecycle")
        .Field("duration", &MoveRecycle::duration)
        .Field("begin", &MoveRecycle::begin)
        .Field("end", &MoveRecycle::end);
    // interval is in seconds; it is multiplied by the running speed to get the distance of the
    // relay.
    engine::TypeBuilder<TriggerO>(registry, "TriggerO")
        .Ref("onTrigger", &TriggerO::onTrigger, "OnTriggerObject")
        .Field("idleClip", &TriggerO::idleClip)
        .Field("interval", &TriggerO::interval);
    engine::TypeBuilder<TriggerOAnimation>(registry, "TriggerOAnimation")
        .Base("TriggerO")
        .Field("triggerClip", &TriggerOAnimation::triggerClip)
        .Field("triggerAudio", &TriggerOAnimation::triggerAudio);
    engine::TypeBuilder<TrackCatalogue>(registry, "TrackCatalogue").Field("folder", &TrackCatalogue::folder);
    engine::TypeBuilder<InitMaterials>(registry, "InitMaterials");
    // Kept in a named variable, unlike the other builders, because the loop below goes on adding
    // keys to it.
    engine::TypeBuilder<OnlyOneTheme> theme(registry, "OnlyOneTheme");
    theme.Field("fogGradientOffset", &OnlyOneTheme::fogGradientOffset)
        .Field("glowGoldFalloff", &OnlyOneTheme::glowGoldFalloff)
        .Field("perRendererMaterials", &OnlyOneTheme::perRendererMaterials)
        .Field("coin", &OnlyOneTheme::coin);
    // The braced list needs one common pair type, so only members of the same colour type can join
    // it. Another colour of that type takes just one more pair.
    for (auto [name, member] : {std::pair{"fogColor", &OnlyOneTheme::fogColor}, std::pair{"fogGradientTop", &OnlyOneTheme::fogGradientTop},
                                std::pair{"fogGradientBottom", &OnlyOneTheme::fogGradientBottom},
                                std::pair{"fogSilhouetteColor", &OnlyOneTheme::fogSilhouetteColor},
                                std::pair{"glowGoldColor", &OnlyOneTheme::glowGoldColor}}) {
        // The init capture copies the member pointer into the lambda. The reader thus keeps its
        // own copy after the loop variable is gone, and each key writes to its own colour.
        theme.Custom(name, [member = member](OnlyOneTheme& t, const nlohmann::json& j, std::string& e) {
            return engine::data_fields::ReadColor(j, t.*member, e);
        });
    }
}

} // namespace lanebound

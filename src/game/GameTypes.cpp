/*
 * Ties the keys of the scene data to members of the game's components, so the registry can fill
 * them in by name. Each builder names a type and chains its keys: plain values go through Field,
 * links to other objects through Ref or Refs, and a nested object through Custom, which hands the
 * JSON to a reader function. ReadSwipeInfo is the reader used here and signals a bad value by its
 * error text and a false result. The strings are the contract with the scenes: a member can be
 * renamed freely, while changing a string cuts off existing data.
 */
#include "game/GameTypes.h"

#include "game/CharacterStats.h"
#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameStats.h"
#include "game/GlobalInit.h"
#include "game/GuardChase.h"
#include "game/LoadScene.h"
#include "game/InputRecorder.h"
#include "game/RaceManager.h"
#include "game/RacePlayer.h"
#include "game/RacePlayerRunning.h"
#include "game/Revive.h"
#include "game/Running.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "powerups/Flypack.h"
#include "powerups/SpringJump.h"
#include "track/CarSpawner.h"
#include "track/Track.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

namespace {

// "swipe": {"distanceMin": 0.1, "doubleTapDuration": 0.3}; members left out keep their defaults.
bool ReadSwipeInfo(Game& game, const nlohmann::json& j, std::string& error) {
    // The comma expression sets the message first and then yields false, so a failure leaves with
    // its reason.
    if (!j.is_object()) return (error = "expected an object with distanceMin and doubleTapDuration", false);
    // Working on a copy makes the read all or nothing: {"distanceMin": 0.2, "doubleTapDuration":
    // "x"} writes 0.2 into the copy, fails at the second key and leaves game.swipe as it was.
    Game::SwipeInfo info = game.swipe;
    // The braced list only deduces if both pairs have the same type, here a key and a float
    // pointer into the copy. A member of another type would need its own read.
    for (auto [key, field] : {std::pair{"distanceMin", &info.distanceMin}, std::pair{"doubleTapDuration", &info.doubleTapDuration}}) {
        // Has to come before the lookup, since operator[] on a const JSON object requires the key
        // to exist.
        if (!j.contains(key)) continue;
        // Whole numbers pass too, so 1 is as good as 1.0. A key present with null is not skipped
        // but rejected.
        if (!j[key].is_number()) return (error = std::string(key) + ": expected a number", false);
        *field = j[key].get<float>();
    }
    game.swipe = info;
    return true;
}

} // namespace

void RegisterGameTypes(engine::ComponentRegistry& registry) {
    // Only swipe needs a reader, being a struct with two members of its own. The references are
    // filled from the scene and can stay unset, which is why users such as GameTrackLink test them
    // for null.
    engine::TypeBuilder<Game>(registry, "Game")
        .Field("distancePerMeter", &Game::distancePerMeter)
        .Custom("swipe", ReadSwipeInfo)
        .Ref("character", &Game::character, "Character")
        .Ref("track", &Game::track, "Track")
        .Ref("running", &Game::running, "Running")
        .Ref("flypack", &Game::flypack, "Flypack")
        .Ref("springJump", &Game::springJump, "SpringJump")
        .Ref("characterCamera", &Game::characterCamera, "CharacterCamera")
        .Ref("characterCameraTransform", &Game::characterCameraTransform)
        .Ref("stats", &Game::stats, "GameStats")
        .Ref("endlessManager", &Game::endlessManager, "EndlessManager")
        .Ref("raceManager", &Game::raceManager, "RaceManager")
        .Refs("carSpawners", &Game::carSpawners, "CarSpawner")
        .Ref("developerPanel", &Game::developerPanel);

    engine::TypeBuilder<Running>(registry, "Running")
        .Field("cameraOffset", &Running::cameraOffset)
        .Field("cameraAimOffset", &Running::cameraAimOffset)
        .Field("cameraFOV", &Running::cameraFOV)
        .Field("tunnelDelta", &Running::tunnelDelta)
        .Field("stairDeltaLength", &Running::stairDeltaLength)
        .Field("upstairDelta", &Running::upstairDelta)
        .Field("downstairDelta", &Running::downstairDelta)
        .Field("cameraOffsetSmoothDuration", &Running::cameraOffsetSmoothDuration)
        .Field("smoothCameraXDuration", &Running::smoothCameraXDuration)
        .Field("ySmoothDuration", &Running::ySmoothDuration)
        .Field("ySmoothDurationPogostick", &Running::ySmoothDurationPogostick)
        .Field("transitionTimeMax", &Running::transitionTimeMax)
        .Field("transitionTimeFlypack", &Running::transitionTimeFlypack)
        .Field("speedupTransitionTime", &Running::speedupTransitionTime)
        .Field("speedupTransitionTimeLow", &Running::speedupTransitionTimeLow)
        .Field("GrindedTrainsBufferSize", &Running::GrindedTrainsBufferSize);
    engine::TypeBuilder<EndlessManager>(registry, "EndlessManager")
        .Field("backToCheckpointDelayTime", &EndlessManager::backToCheckpointDelayTime)
        .Field("backToCheckpointZoomTime", &EndlessManager::backToCheckpointZoomTime)
        .Field("waitTimeBeforeScreen", &EndlessManager::waitTimeBeforeScreen)
        .Field("introTurnClip", &EndlessManager::introTurnClip)
        .Field("deathClip", &EndlessManager::deathClip)
        .Field("cameraPanClip", &EndlessManager::cameraPanClip);
    engine::TypeBuilder<RaceManager>(registry, "RaceManager").Ref("finishLine", &RaceManager::finishLine);
    engine::TypeBuilder<RacePlayer>(registry, "RacePlayer").Base("BasePlayer");
    // Types without chained keys are registered by name alone: a scene can create them, but no
    // member is bound here.
    engine::TypeBuilder<RacePlayerRunning>(registry, "RacePlayerRunning");
    engine::TypeBuilder<InputRecorder>(registry, "InputRecorder");
    engine::TypeBuilder<GameStats>(registry, "GameStats");
    engine::TypeBuilder<CharacterStats>(registry, "CharacterStats").Ref("character", &CharacterStats::character, "Character");
    engine::TypeBuilder<GuardChase>(registry, "GuardChase")
        .Field("introChaseTime", &GuardChase::introChaseTime)
        .Field("avatarFade", &GuardChase::avatarFade);
    engine::TypeBuilder<Revive>(registry, "Revive")
        .Field("WaitForParticlesDelay", &Revive::WaitForParticlesDelay)
        .Field("RemoveObstaclesDistance", &Revive::RemoveObstaclesDistance)
        .Ref("reviveParticle", &Revive::reviveParticle, "ParticleSystem");
    // The key and the member differ because delete is a C++ keyword and cannot name a member.
    engine::TypeBuilder<GlobalInit>(registry, "GlobalInit").Field("delete", &GlobalInit::deleteCopyMarker);
    engine::TypeBuilder<LoadScene>(registry, "LoadScene")
        .Field("scene", &LoadScene::scene)
        .Ref("slider", &LoadScene::slider, "UISprite")
        .Ref("background", &LoadScene::background)
        .Field("wait", &LoadScene::wait);
}

} // namespace lanebound

#include "player/PlayerTypes.h"

#include "player/CameraCulling.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "player/CharacterModel.h"
#include "player/Speed.h"
#include "player/SpeedManager.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"

#include <utility>

namespace lanebound {

namespace {

// A profile: {"min": 110, "max": 220, "rampUpDuration": 200}; members left out keep their defaults.
bool ReadSpeedInfo(SpeedManager::SpeedInfo& info, const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) return (error = "expected an object with min, max and rampUpDuration", false);
    SpeedManager::SpeedInfo read = info;
    for (auto [key, field] : {std::pair{"min", &read.min}, std::pair{"max", &read.max},
                              std::pair{"rampUpDuration", &read.rampUpDuration}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_number()) return (error = std::string(key) + ": expected a number", false);
        *field = j[key].get<float>();
    }
    if (read.rampUpDuration <= 0.0f) return (error = "rampUpDuration: must be above 0", false);
    info = read;
    return true;
}

template <SpeedManager::SpeedInfo SpeedManager::*Profile>
bool ReadProfile(SpeedManager& manager, const nlohmann::json& j, std::string& error) {
    return ReadSpeedInfo(manager.*Profile, j, error);
}

bool ReadDistances(CameraCulling& culling, const nlohmann::json& j, std::string& error) {
    if (!j.is_array() || j.size() > culling.distances.size()) return (error = "expected up to 32 numbers", false);
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return (error = "expected numbers", false);
        culling.distances[i] = j[i].get<float>();
    }
    return true;
}

} // namespace

void RegisterPlayerTypes(engine::ComponentRegistry& registry) {
    engine::TypeBuilder<BasePlayer>(registry, "BasePlayer")
        .Ref("focus", &BasePlayer::focus)
        .Ref("characterRoot", &BasePlayer::characterRoot)
        .Ref("characterCollider", &BasePlayer::characterCollider, "CapsuleCollider")
        .Ref("characterController", &BasePlayer::characterController, "CharacterController")
        .Ref("speed", &BasePlayer::speedModel, "Speed")
        .Field("tuning", &BasePlayer::tuningFile)
        .Field("characterAngle", &BasePlayer::characterAngle)
        .Field("ColliderTrackWidth", &BasePlayer::ColliderTrackWidth)
        .Field("stumbleCornerTolerance", &BasePlayer::stumbleCornerTolerance)
        .Field("haloDuration", &BasePlayer::haloDuration)
        .Field("initialTrackIndex", &BasePlayer::initialTrackIndex);
    engine::TypeBuilder<Character>(registry, "Character")
        .Base("BasePlayer")
        .Ref("blobShadow", &Character::blobShadow)
        .Field("backRunInterval", &Character::backRunInterval)
        .Field("backRunStartTime", &Character::backRunStartTime)
        .Field("backRunSameLaneTime", &Character::backRunSameLaneTime)
        .Field("stumbleDecayTime", &Character::stumbleDecayTime);
    engine::TypeBuilder<Speed>(registry, "Speed")
        .Field("highSpeedFOV", &Speed::highSpeedFOV)
        .Field("transition", &Speed::transition);
    engine::TypeBuilder<SpeedManager>(registry, "SpeedManager")
        .Custom("normalSpeed", ReadProfile<&SpeedManager::normalSpeed>)
        .Custom("raceSpeed", ReadProfile<&SpeedManager::raceSpeed>)
        .Custom("sprintSpeed", ReadProfile<&SpeedManager::sprintSpeed>)
        .Custom("highSpeed", ReadProfile<&SpeedManager::highSpeed>)
        .Custom("lowSpeed", ReadProfile<&SpeedManager::lowSpeed>);
    engine::TypeBuilder<CharacterCamera>(registry, "CharacterCamera")
        .Ref("environmentBackground", &CharacterCamera::environmentBackground);
    engine::TypeBuilder<CameraCulling>(registry, "CameraCulling")
        .Custom("distances", ReadDistances)
        .Field("fadeShader", &CameraCulling::fadeShader)
        .Field("ChangeTime", &CameraCulling::ChangeTime);
    engine::TypeBuilder<CharacterModel>(registry, "CharacterModel");
}

} // namespace lanebound

/*
 * Binds scene-data keys to members of the player-movement components, so a scene can set their
 * tuning and references. Plain values go through Field, scene references through Ref or Refs, and
 * values with a JSON shape of their own through Custom and one of the readers defined ahead of the
 * registration. A reader returns true, or false with a message in error. The speed, clip-list and
 * catch-pair readers fill a local value and assign it last, so refused data leaves the component
 * as it was.
 */
#include "player/PlayerTypes.h"

#include "player/CameraCulling.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "player/CharacterModel.h"
#include "player/FollowingGuard.h"
#include "player/GuardSwitchLane.h"
#include "player/RightHandCollider.h"
#include "player/Speed.h"
#include "player/SpeedManager.h"

#include "engine/anim/Animation.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace lanebound {

namespace {

// A profile: {"min": 110, "max": 220, "rampUpDuration": 200}; members left out keep their defaults.
bool ReadSpeedInfo(SpeedManager::SpeedInfo& info, const nlohmann::json& j, std::string& error) {
    // The comma expression stores the message and then yields false, so a refusal fits in one
    // return; the other readers use the same form.
    if (!j.is_object()) return (error = "expected an object with min, max and rampUpDuration", false);
    // Starts from the current profile, so {"max": 250} changes max alone and keeps min and
    // rampUpDuration.
    SpeedManager::SpeedInfo read = info;
    for (auto [key, field] : {std::pair{"min", &read.min}, std::pair{"max", &read.max},
                              std::pair{"rampUpDuration", &read.rampUpDuration}}) {
        // Must come before the indexing: operator[] on a const nlohmann object is undefined for a
        // key that is not there.
        if (!j.contains(key)) continue;
        if (!j[key].is_number()) return (error = std::string(key) + ": expected a number", false);
        *field = j[key].get<float>();
    }
    // Tested on the merged copy, so a duration kept from the defaults is checked too. {"min": 90,
    // "rampUpDuration": 0} is refused as a whole and min does not become 90.
    if (read.rampUpDuration <= 0.0f) return (error = "rampUpDuration: must be above 0", false);
    info = read;
    return true;
}

// The member pointer is a template argument, so each profile gets a plain function with the reader
// signature, and one body serves all five.
template <SpeedManager::SpeedInfo SpeedManager::*Profile>
bool ReadProfile(SpeedManager& manager, const nlohmann::json& j, std::string& error) {
    return ReadSpeedInfo(manager.*Profile, j, error);
}

bool ReadDistances(CameraCulling& culling, const nlohmann::json& j, std::string& error) {
    // The array's own size is the limit, which keeps the index below in range.
    if (!j.is_array() || j.size() > culling.distances.size()) return (error = "expected up to 32 numbers", false);
    // Fills from index 0 by position. A list shorter than the array leaves the later distances at
    // their present values.
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return (error = "expected numbers", false);
        culling.distances[i] = j[i].get<float>();
    }
    return true;
}

// {"runGuard": ["Guard_Run"], ...}: the lists named replace the defaults.
bool ReadGuardAnimations(FollowingGuard& guard, const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) return (error = "expected an object of clip lists", false);
    // A copy of the current lists: those the data does not name carry over unchanged.
    FollowingGuard::DefaultAnimations read = guard.defaultAnimations;
    using Lists = FollowingGuard::DefaultAnimations;
    // Maps each accepted key to a member of the struct, not to an address, so the same table can
    // be applied to the local copy. A new clip list needs a row here or its key is refused. Data
    // must use the spelling "dodgeRigthGuard", as the table does.
    const std::pair<const char*, std::vector<std::string> Lists::*> LISTS[] = {
        {"introGuard", &Lists::introGuard},         {"runGuard", &Lists::runGuard},
        {"jumpGuard", &Lists::jumpGuard},           {"dodgeLeftGuard", &Lists::dodgeLeftGuard},
        {"dodgeRigthGuard", &Lists::dodgeRigthGuard}, {"rollGuard", &Lists::rollGuard},
        {"catchupGuard", &Lists::catchupGuard}};
    for (const auto& [key, value] : j.items()) {
        // The init-capture gives the lambda its own reference to key, because a structured binding
        // cannot be captured directly before C++20. The comparison is by text, as key is a
        // std::string.
        const auto* list = std::find_if(std::begin(LISTS), std::end(LISTS), [&key = key](const auto& l) { return key == l.first; });
        // An unknown key fails the whole value, so a misspelled list name is reported instead of
        // silently leaving the default in use.
        if (list == std::end(LISTS)) return (error = "unknown clip list '" + key + "'", false);
        if (!value.is_array()) return (error = key + ": expected a list of clip names", false);
        // Collected apart and then moved over the old list, so names replace and do not append:
        // ["A", "B"] for runGuard leaves those two and drops "Guard_Run".
        std::vector<std::string> names;
        for (const auto& name : value) {
            if (!name.is_string()) return (error = key + ": expected a list of clip names", false);
            names.push_back(name.get<std::string>());
        }
        read.*(list->second) = std::move(names);
    }
    guard.defaultAnimations = std::move(read);
    return true;
}

// [{"avatar": "caught", "guard": "Guard_Catch", "catchAvatarAnimationPlayOffset": 10, ...}, ...]
bool ReadCatchPairs(FollowingGuard& guard, const nlohmann::json& j, std::string& error) {
    if (!j.is_array()) return (error = "expected a list of catch pairs", false);
    // Built from empty, so the data replaces the whole list of pairs, and [] clears it.
    std::vector<FollowingGuard::CatchAnimationSet> pairs;
    for (const auto& p : j) {
        // The order of the tests matters: the object and contains() checks guard the indexing that
        // follows them. Both clip names are required, since a catch plays the two together.
        if (!p.is_object() || !p.contains("avatar") || !p["avatar"].is_string() || !p.contains("guard") ||
            !p["guard"].is_string()) {
            return (error = "each catch pair names an avatar clip and a guard clip", false);
        }
        // A fresh set for each entry, so a number left out takes the struct's default and not the
        // previous pair's value. An entry with only the two names gets 0 for the offset and the
        // wait, and 1.5 for both lengths.
        FollowingGuard::CatchAnimationSet pair;
        pair.avatar = p["avatar"].get<std::string>();
        pair.guard = p["guard"].get<std::string>();
        for (auto [key, field] : {std::pair{"catchAvatarAnimationPlayOffset", &pair.catchAvatarAnimationPlayOffset},
                                  std::pair{"waitTimeBeforeScreen", &pair.waitTimeBeforeScreen},
                                  std::pair{"avatarLength", &pair.avatarLength}, std::pair{"guardLength", &pair.guardLength}}) {
            if (!p.contains(key)) continue;
            if (!p[key].is_number()) return (error = std::string(key) + ": expected a number", false);
            *field = p[key].get<float>();
        }
        pairs.push_back(std::move(pair));
    }
    guard.caughtPair = std::move(pairs);
    return true;
}

} // namespace

// The quoted keys are what scene data must spell, and some differ from their member: "speed" fills
// speedModel and "tuning" fills tuningFile. Renaming a member is harmless to scenes, but renaming
// a key is not.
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
    // Names BasePlayer as its base instead of listing the shared keys again; only the members
    // Character adds are bound here.
    engine::TypeBuilder<Character>(registry, "Character")
        .Base("BasePlayer")
        .Ref("blobShadow", &Character::blobShadow)
        .Ref("helmetCrashParticleSystem", &Character::helmetCrashParticleSystem, "ParticleSystem")
        .Field("backRunInterval", &Character::backRunInterval)
        .Field("backRunStartTime", &Character::backRunStartTime)
        .Field("backRunSameLaneTime", &Character::backRunSameLaneTime)
        .Field("stumbleDecayTime", &Character::stumbleDecayTime);
    engine::TypeBuilder<Speed>(registry, "Speed")
        .Field("highSpeedFOV", &Speed::highSpeedFOV)
        .Field("transition", &Speed::transition);
    // Each key pairs with the ReadProfile instance for the member of the same name; a mismatch
    // would still compile and fill the wrong profile.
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
    engine::TypeBuilder<CharacterModel>(registry, "CharacterModel")
        .Ref("meshFlypack", &CharacterModel::meshFlypack)
        .Ref("meshSpringStick", &CharacterModel::meshSpringStick)
        .Ref("meshCoinMagnet", &CharacterModel::meshCoinMagnet);
    // The clip lists and catch pairs are nested JSON, so they use readers, while distances,
    // durations and the two preferred catch numbers are plain fields.
    engine::TypeBuilder<FollowingGuard>(registry, "FollowingGuard")
        .Custom("defaultAnimations", ReadGuardAnimations)
        .Field("distanceToCharacterMin", &FollowingGuard::distanceToCharacterMin)
        .Field("distanceToCharacterMax", &FollowingGuard::distanceToCharacterMax)
        .Field("catchUpDuration", &FollowingGuard::catchUpDuration)
        .Field("resetCatchUpDuration", &FollowingGuard::resetCatchUpDuration)
        .Field("lastGroundedSmoothTime", &FollowingGuard::lastGroundedSmoothTime)
        .Field("xSmoothTime", &FollowingGuard::xSmoothTime)
        .Field("gravity", &FollowingGuard::gravity)
        .Ref("guardAnimation", &FollowingGuard::guardAnimation)
        .Custom("caughtPair", ReadCatchPairs)
        .Field("debugCatchAnimationToPlay", &FollowingGuard::debugCatchAnimationToPlay)
        .Field("doubleStumbleCatchAnimationToPlay", &FollowingGuard::doubleStumbleCatchAnimationToPlay)
        .Refs("enemies", &FollowingGuard::enemies)
        .Field("guardProximityLoopVolume", &FollowingGuard::guardProximityLoopVolume);
    engine::TypeBuilder<GuardSwitchLane>(registry, "GuardSwitchLane").Ref("character", &GuardSwitchLane::character);
    engine::TypeBuilder<RightHandCollider>(registry, "RightHandCollider")
        .Ref("_characterModel", &RightHandCollider::_characterModel);
}

} // namespace lanebound

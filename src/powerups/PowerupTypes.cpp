/*
 * Ties the keys of scene data to the members of six power-up components, one TypeBuilder chain per
 * component. Plain values go straight to a member through Field, while the helmet selections and
 * the bonus weights are arrays of objects and go through two custom readers. Both readers check
 * the JSON as they parse, gather the result in a local vector and assign it to the component only
 * after the last entry has passed. A failed reader returns false with its reason in the error
 * string, and the component's list stays as it was.
 */
#include "powerups/PowerupTypes.h"

#include "powerups/CoinMagnet.h"
#include "powerups/DoubleCoins.h"
#include "powerups/DoubleScore.h"
#include "powerups/Flypack.h"
#include "powerups/Helmet.h"
#include "powerups/SpringJump.h"
#include "profile/EnumNames.h"

#include "engine/data/TypeBuilder.h"

namespace lanebound {

namespace {

// "HelmetSelector": [{"helmType": "titan", "helmetPrefab": "Helmet_titan",
//                     "customSet": {"ability": "Magent", "useMagent": true}}, ...]
bool ReadHelmetSelector(Helmet& helmet, const nlohmann::json& j, std::string& error) {
    // The comma expression stores the message first and then yields false, so a rejection reports
    // its reason in one statement.
    if (!j.is_array()) return (error = "expected an array of helmet selections", false);
    std::vector<Helmet::HelmetSelection> selector;
    for (const nlohmann::json& entry : j) {
        Helmet::HelmetSelection selection;
        // The checks short-circuit from left to right, so the string is read only from an object
        // that has the key with a string value. A missing key, a wrong kind of value and an
        // unknown name all end in the same error.
        const auto type = entry.is_object() && entry.contains("helmType") && entry["helmType"].is_string()
                              ? ParseEnum<Helmets::HelmType>(entry["helmType"].get<std::string>())
                              : std::nullopt;
        if (!type) return (error = "helmType: expected a helmet type name", false);
        selection.helmType = *type;
        // The prefab is optional: an entry with just a helmType keeps the default helmetPrefab of
        // a new HelmetSelection.
        if (entry.contains("helmetPrefab")) {
            if (!entry["helmetPrefab"].is_string()) return (error = "helmetPrefab: expected a model name", false);
            selection.helmetPrefab = entry["helmetPrefab"].get<std::string>();
        }
        // customSet and both of its keys are optional too, but a key present with the wrong type
        // rejects the whole array. For example {"ability": 3} fails, while {} keeps both defaults.
        if (entry.contains("customSet")) {
            const nlohmann::json& set = entry["customSet"];
            if (!set.is_object()) return (error = "customSet: expected an object", false);
            if (set.contains("ability")) {
                const auto ability = set["ability"].is_string() ? ParseEnum<HelmAbility>(set["ability"].get<std::string>())
                                                                : std::nullopt;
                if (!ability) return (error = "customSet.ability: expected a helmet ability name", false);
                selection.customSet.ability = *ability;
            }
            if (set.contains("useMagent")) {
                if (!set["useMagent"].is_boolean()) return (error = "customSet.useMagent: expected true or false", false);
                selection.customSet.useMagent = set["useMagent"].get<bool>();
            }
        }
        selector.push_back(std::move(selection));
    }
    // Replaces the list instead of adding to it, so an empty array leaves the helmet with no
    // selections.
    helmet.HelmetSelector = std::move(selector);
    return true;
}

// [{"pickupName": "Flypack", "type": "flypack"}, ...]: the bonus pickups and their weights' entries.
bool ReadWeightList(SpringJump& jump, const nlohmann::json& j, std::string& error) {
    if (!j.is_array()) return (error = "expected a list of {pickupName, type}", false);
    std::vector<SpringJump::pickupWeight> read;
    for (const auto& entry : j) {
        // Both keys are required here. The test has to come before the reads below, which rely on
        // both values being strings.
        if (!entry.is_object() || !entry.contains("pickupName") || !entry["pickupName"].is_string() ||
            !entry.contains("type") || !entry["type"].is_string()) {
            return (error = "each entry names a pickupName and a power-up type", false);
        }
        SpringJump::pickupWeight weight;
        weight.pickupName = entry["pickupName"].get<std::string>();
        const auto type = ParseEnum<PropType>(entry["type"].get<std::string>());
        // One unknown type rejects the entire list, including the entries already read.
        if (!type) return (error = "unknown power-up type '" + entry["type"].get<std::string>() + "'", false);
        weight.type = *type;
        read.push_back(std::move(weight));
    }
    jump.weightList = std::move(read);
    return true;
}

} // namespace

// The strings are the names used in scene data, separate from the C++ names: a member can be
// renamed without touching the data, but a changed string no longer matches it.
void RegisterPowerupTypes(engine::ComponentRegistry& registry) {
    engine::TypeBuilder<CoinMagnet>(registry, "CoinMagnet")
        .Field("pullSpeed", &CoinMagnet::pullSpeed)
        .Field("powerDownSound", &CoinMagnet::powerDownSound)
        .Field("reachSide", &CoinMagnet::reachSide)
        .Field("reachAhead", &CoinMagnet::reachAhead);
    engine::TypeBuilder<DoubleCoins>(registry, "DoubleCoins").Field("powerdown", &DoubleCoins::powerdown);
    engine::TypeBuilder<Helmet>(registry, "Helmet")
        .Custom("HelmetSelector", ReadHelmetSelector)
        .Field("StartSound", &Helmet::StartSound)
        .Field("powerDownSound", &Helmet::powerDownSound)
        .Field("CrashSound", &Helmet::CrashSound)
        .Field("WaitForParticlesDelay", &Helmet::WaitForParticlesDelay)
        .Field("RemoveObstaclesDistance", &Helmet::RemoveObstaclesDistance)
        .Field("slowMotionDistance", &Helmet::slowMotionDistance)
        .Field("helmetMaterial", &Helmet::helmetMaterial)
        .Ref("helmetRoot", &Helmet::helmetRoot);
    engine::TypeBuilder<DoubleScore>(registry, "DoubleScore").Field("powerDownSound", &DoubleScore::powerDownSound);
    engine::TypeBuilder<Flypack>(registry, "Flypack")
        .Field("flyHeight", &Flypack::flyHeight)
        .Field("speedup", &Flypack::speedup)
        .Field("coinOffset", &Flypack::coinOffset)
        .Field("flyAheadDuration", &Flypack::flyAheadDuration)
        .Field("stopBeforeLandingChunkDistance", &Flypack::stopBeforeLandingChunkDistance)
        .Field("characterChangeTrackLength", &Flypack::characterChangeTrackLength)
        .Field("cameraOffset", &Flypack::cameraOffset)
        .Field("cameraAimOffset", &Flypack::cameraAimOffset)
        .Field("startSound", &Flypack::startSound)
        .Field("powerDownSound", &Flypack::powerDownSound)
        .Field("megaHeadstartFOV", &Flypack::megaHeadstartFOV)
        .Field("trasitionTime", &Flypack::trasitionTime)
        .Field("TurboHeadstartPickupPrefab", &Flypack::TurboHeadstartPickupPrefab);
    // The three curves are loaded as plain key lists. SpringJump::Start turns them into channels
    // once, so the data has to be in place before that.
    engine::TypeBuilder<SpringJump>(registry, "SpringJump")
        .Field("jumpHeight", &SpringJump::jumpHeight)
        .Field("jumpDistance", &SpringJump::jumpDistance)
        .Field("characterChangeTrackLength", &SpringJump::characterChangeTrackLength)
        .Field("jumpCurve", &SpringJump::jumpCurve)
        .Field("cameraCurve", &SpringJump::cameraCurve)
        .Field("cameraAimFollowCurve", &SpringJump::cameraAimFollowCurve)
        .Field("cameraOffset", &SpringJump::cameraOffset)
        .Field("cameraAimOffset", &SpringJump::cameraAimOffset)
        .Field("fadeInPosition", &SpringJump::fadeInPosition)
        .Field("hangtimePosition", &SpringJump::hangtimePosition)
        .Field("finalJumpSpeed", &SpringJump::finalJumpSpeed)
        .Field("rows", &SpringJump::rows)
        .Field("startRowPosition", &SpringJump::startRowPosition)
        .Field("endRowPosition", &SpringJump::endRowPosition)
        .Field("startSound", &SpringJump::startSound)
        .Field("landingSound", &SpringJump::landingSound)
        .Field("chestPrefab", &SpringJump::chestPrefab)
        .Custom("weightList", ReadWeightList);
}

} // namespace lanebound

/*
 * Turns a profile into JSON text and judges save files on disk. The short and the long text share
 * one summary builder; the long one also encodes the profile to payload bytes and decodes them
 * again, so its stored sections show what a save would hold rather than the fields in memory. The
 * slot check needs no profile: it loads each file, tries to decode it and reports the outcome as a
 * word instead of an exception.
 */
#include "profile/ProfileReport.h"

#include "profile/EnumNames.h"
#include "profile/GameDataInfo.h"
#include "profile/ProfilePayload.h"
#include "profile/SaveSlots.h"

#include <nlohmann/json.hpp>

#include <array>

namespace lanebound {

namespace {

using Json = nlohmann::ordered_json;

// Decides which attributes appear under "tiers" and in what order; an attribute left out here is
// missing from the report.
constexpr std::array ATTRIBUTES{AttributeType::CM, AttributeType::DM, AttributeType::DC, AttributeType::FP};

// Json is the ordered variant, so members come out in the order they are assigned here; moving a
// line changes the text.
Json SummaryJson(const GameDataInfo& profile) {
    Json summary;
    summary["coins"] = profile.amountOfCoins();
    summary["keys"] = profile.amountOfKeys();
    summary["highest_score"] = profile.highestScore();
    summary["runs"] = profile.numberOfRuns();
    summary["score_multiplier"] = profile.rawMultiplier();
    summary["tutorial_done"] = profile.tutorialCompleted();
    summary["current_character"] = EnumName(profile.currentCharacter());
    summary["current_helmet"] = EnumName(profile.currentHelmet());
    Json characters = Json::object();
    Json unlocked = Json::array();
    for (Characters::CharacterType type : Characters::characterOrder) {
        Json character;
        character["unlocked"] = profile.IsCharacterTypeUnlock(type);
        // None without a tier record: such a character's power-ups would not last.
        Json tiers = nullptr;
        if (profile.characterAttributes().count(type)) {
            tiers = Json::object();
            for (AttributeType attribute : ATTRIBUTES) tiers[EnumName(attribute)] = profile.GetTiersOfCurrentCharacter(type, attribute);
        }
        character["tiers"] = tiers;
        characters[EnumName(type)] = character;
        if (profile.IsCharacterTypeUnlock(type)) unlocked.push_back(EnumName(type));
    }
    summary["characters"] = characters;
    summary["unlocked_characters"] = unlocked;
    Json order = Json::array();
    Json helmets = Json::array();
    for (Helmets::HelmType type : Helmets::helmOrder) {
        order.push_back(EnumName(type));
        if (profile.IsHelmetUnlocked(type)) helmets.push_back(EnumName(type));
    }
    summary["helmet_order"] = order;
    summary["unlocked_helmets"] = helmets;
    return summary;
}

} // namespace

std::string ProfileReport::Summary(const GameDataInfo& profile) { return SummaryJson(profile).dump(); }

std::string ProfileReport::Show(const GameDataInfo& profile) {
    Json shown;
    shown["summary"] = SummaryJson(profile);
    // The bytes come straight from EncodePayload, so this decode reads the same format as a slot
    // file without touching the disk.
    const ProfilePayload payload = ProfilePayload::Decode(profile.EncodePayload());
    Json stored = Json::object();
    for (const auto& [key, text] : payload.keys) stored[key] = text;
    shown["stored"] = stored;
    Json amounts = Json::object();
    // The payload keeps pairs in file order; if a kind came twice, the later amount would
    // overwrite the earlier one in the object.
    for (const auto& [type, amount] : payload.upgradeAmounts) amounts[EnumName(type)] = amount;
    shown["upgrade_amounts"] = amounts;
    Json tokens = Json::object();
    for (const auto& [type, amount] : payload.attributeTokens) tokens[EnumName(type)] = amount;
    shown["attribute_tokens"] = tokens;
    return shown.dump(2);
}

std::vector<ProfileReport::SlotState> ProfileReport::CheckSlots(const std::filesystem::path& folder) {
    const std::filesystem::path base = folder / GameDataInfo::FILE_NAME;
    std::vector<std::filesystem::path> files;
    // The number is appended to the whole name, giving "<name>.0", "<name>.1" and so on. These are
    // listed even when absent, unlike the bare file below.
    for (int slot = 0; slot < GameDataInfo::SLOTS; ++slot) files.push_back(base.string() + "." + std::to_string(slot));
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (std::filesystem::exists(base, error)) files.push_back(base);
    std::vector<SlotState> states;
    for (const std::filesystem::path& file : files) {
        SlotState slot{file.filename().string(), "missing"};
        if (std::filesystem::exists(file, error)) {
            // Assume the worst once the file exists; the word changes only after both the load and
            // the decode succeed.
            slot.state = "corrupt";
            if (std::optional<std::vector<std::uint8_t>> payload = SaveSlots::TryLoadFile(file, GameDataInfo::INTEGRITY_TEXT)) {
                try {
                    ProfilePayload::Decode(*payload);
                    // Reached only if Decode did not throw, so a payload that loads but is cut
                    // short or malformed stays "corrupt".
                    slot.state = "valid";
                } catch (const std::exception&) {
                }
            }
        }
        states.push_back(slot);
    }
    return states;
}

} // namespace lanebound

/*
 * Keeps one ranking record in step with the current profile and turns it into its saved and its
 * sent form. Instance is the way in: it notices a changed profile, resets the fields and parses
 * the saved text, or writes a fresh record if there is none. Parsing may start a country lookup,
 * whose answer updates the record and saves it. Changes to the public fields reach the profile
 * only through Save.
 */
#include "ranking/TopRunData.h"

#include "profile/GameDataInfo.h"
#include "ranking/VekoCloud.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <random>

namespace lanebound {

namespace {
std::string DefaultName() {
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // The millisecond alone gives two games started together the same name: the device's own
    // randomness is mixed in.
    std::random_device device;
    std::mt19937 random(static_cast<std::uint32_t>(millis) ^ device());
    const int first = std::uniform_int_distribution<int>(1000, 9999)(random);
    const int second = std::uniform_int_distribution<int>(10, 99)(random);
    // Six letters, four digits and two digits make exactly 12 characters, so a default name such
    // as "Player483127" is not cut by TrimPlayerName.
    return "Player" + std::to_string(first) + std::to_string(second);
}
} // namespace

TopRunData::TopRunData() : playerName(DefaultName()) {}

TopRunData& TopRunData::Instance() {
    static TopRunData record;
    GameDataInfo& profile = GameDataInfo::Instance();
    // A replaced profile may reuse the old one's address; its folder tells them apart.
    if (record._profile != &profile || record._profilePath != profile.GetSavePath()) {
        // Every saved field is reset first because Parse leaves missing ones untouched; otherwise
        // the old profile's medals could leak into the new one.
        record.playerName = DefaultName();
        record.country = NOTSET;
        record.weekstring = DEFAULT_WEEK;
        record.hasGoldMedal = record.hasSliverMedal = record.hasBronzeMedal = 0;
        // Noted before Parse runs, so a nested call to Instance sees a matching profile and does
        // not reset the record again.
        record._profile = &profile;
        record._profilePath = profile.GetSavePath();
        if (!profile.TopRunData().empty()) record.Parse(profile.TopRunData());
        else profile.SetTopRunData(record.ToJson());
    }
    return record;
}

// Counts lead bytes, not bytes: with a count of 2, "Åsa" gives "Ås", which is three bytes long.
// Cutting inside a character would leave broken UTF-8, on which the JSON library's dump throws.
std::string TopRunData::CutCharacters(const std::string& text, int count) {
    std::size_t at = 0;
    for (int taken = 0; at < text.size() && taken < count; ++taken) {
        ++at;
        // Continuation bytes belong to the character just taken.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

void TopRunData::TrimPlayerName() { playerName = CutCharacters(playerName, NICK_MAX); }

void TopRunData::TrimPlayerName(const std::string& name) { playerName = CutCharacters(name, NICK_MAX); }

std::string TopRunData::ToUserInfo() {
    TrimPlayerName();
    using nlohmann::json;
    // Put together by hand to fix the order and spacing of the members; the strings still go
    // through dump, which adds the quotes and escapes.
    return "{\"c\":" + json(country).dump() + ", \"w\":" + json(weekstring).dump() + ", \"g\":" +
           std::to_string(hasGoldMedal) + ", \"s\":" + std::to_string(hasSliverMedal) + ", \"b\":" +
           std::to_string(hasBronzeMedal) + ", \"nick\":" + json(playerName).dump() + "}";
}

std::string TopRunData::ToJson() {
    TrimPlayerName();
    // The ordered type keeps insertion order, where the plain one would sort the keys.
    nlohmann::ordered_json saved;
    saved["playerName"] = playerName;
    saved["country"] = country;
    saved["weekstring"] = weekstring;
    saved["hasGoldMedal"] = hasGoldMedal;
    saved["hasSliverMedal"] = hasSliverMedal;
    saved["hasBronzeMedal"] = hasBronzeMedal;
    return saved.dump();
}

void TopRunData::Parse(const std::string& json) {
    nlohmann::json saved = nlohmann::json::parse(json, nullptr, false);
    if (!saved.is_object()) {
        engine::Log::Warning("TopRunData: the saved record is not a JSON object; keeping the current one");
    } else {
        auto text = [&](const char* key, std::string& field) {
            // A missing field or one of another type keeps its current value, so a partly damaged
            // record still loads the rest.
            if (auto it = saved.find(key); it != saved.end() && it->is_string()) field = *it;
        };
        auto number = [&](const char* key, int& field) {
            if (auto it = saved.find(key); it != saved.end() && it->is_number_integer()) field = *it;
        };
        text("playerName", playerName);
        text("country", country);
        text("weekstring", weekstring);
        number("hasGoldMedal", hasGoldMedal);
        number("hasSliverMedal", hasSliverMedal);
        number("hasBronzeMedal", hasBronzeMedal);
    }
    TrimPlayerName();
    if (country == NOTSET) RequestCountryCode();
}

void TopRunData::SetCountry(const std::string& value) {
    if (value == country) return;
    country = value;
    onCountryChange.Invoke(country);
}

void TopRunData::RequestCountryCode() {
    VekoCloud& cloud = VekoCloud::Instance();
    if (cloud.LeaderBoardUrl.empty()) return;
    cloud.RequestCountryCode("", [](const std::optional<std::string>& text) {
        nlohmann::json answer = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (answer.is_object() && answer.contains("countryCode") && answer["countryCode"].is_string()) {
            // Fetches the record again when the answer arrives instead of capturing this one.
            TopRunData& record = TopRunData::Instance();
            record.SetCountry(answer["countryCode"]);
            record.Save();
        }
    });
}

void TopRunData::Save() {
    GameDataInfo& profile = GameDataInfo::Instance();
    // The text must be in the profile before it is told of the change, or the old record would be
    // saved.
    profile.SetTopRunData(ToJson());
    profile.TopRunDataHasChanged();
}

} // namespace lanebound

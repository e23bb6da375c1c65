// The player's ranking record: nickname, country, the week of the last medal bookkeeping and the
// medal counts. Saved in the profile under "TopRunData" as JSON; sent to the service in its
// user-info form. Every conversion first cuts the nickname to 12 characters.
#pragma once

#include "engine/core/Event.h"

#include <filesystem>
#include <string>

namespace lanebound {

class GameDataInfo;

class TopRunData {
public:
    static constexpr int NICK_MAX = 12;
    static constexpr const char* NOTSET = "NOTSET";
    static constexpr const char* DEFAULT_WEEK = "201833";

    // A record with the default name ("Player" + 1000–9999 + 10–99, drawn from a source seeded
    // with the current millisecond) and the default week.
    TopRunData();

    // The record of the current profile, read from it the first time (and again when the profile
    // object was replaced).
    static TopRunData& Instance();

    std::string playerName;
    std::string country = NOTSET;
    std::string weekstring = DEFAULT_WEEK;
    int hasGoldMedal = 0, hasSliverMedal = 0, hasBronzeMedal = 0;
    engine::Event<const std::string&> onCountryChange;

    // {"c":…, "w":…, "g":…, "s":…, "b":…, "nick":…}
    std::string ToUserInfo();
    // The saved form: the six fields by name, in order.
    std::string ToJson();
    // Reads the saved form (a broken text leaves the record as it is), cuts the name, then looks
    // the country up when it is "NOTSET".
    void Parse(const std::string& json);
    const std::string& Country() const { return country; }
    // Setting a different value raises onCountryChange.
    void SetCountry(const std::string& value);
    // Asks the service for the country; the answer sets Country.
    void RequestCountryCode();
    void TrimPlayerName();
    void TrimPlayerName(const std::string& name);
    // Writes the record into the profile and saves it now.
    void Save();

    // The first `count` characters of UTF-8 text (never half a character).
    static std::string CutCharacters(const std::string& text, int count);

private:
    const GameDataInfo* _profile = nullptr;
    std::filesystem::path _profilePath;
};

} // namespace lanebound

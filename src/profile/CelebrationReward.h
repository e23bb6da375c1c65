// A pending reward: something waiting in the profile to be celebrated (an unlock, a new high
// score), and the comma-separated text form in which the profile saves it.
#pragma once

#include "profile/EnumNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

enum class CelebrationRewardOrigin { Notset = 0, CharacterUnlock = 1, HelmetUnlock = 2, NewHighScore = 3 };
enum class CelebrationRewardType {
    coins = 0, keys = 1, AttributeToken = 2, powerup = 3, fragment = 4, _notset = 5, character = 6, helmet = 7,
    highscore = 8,
};

template <>
struct EnumNameTable<CelebrationRewardOrigin> {
    static constexpr std::array<std::string_view, 4> names{"Notset", "CharacterUnlock", "HelmetUnlock", "NewHighScore"};
};
template <>
struct EnumNameTable<CelebrationRewardType> {
    static constexpr std::array<std::string_view, 9> names{"coins", "keys", "AttributeToken", "powerup", "fragment",
                                                           "_notset", "character", "helmet", "highscore"};
};

// A newly made record holds the first member of every enumeration and rank 1; ResetToDefaultValues
// gives the "nothing set" values that a saved record is read over.
struct CelebrationReward {
    CelebrationRewardOrigin celebrationRewardOrigin = CelebrationRewardOrigin::Notset;
    CelebrationRewardType rewardType = CelebrationRewardType::coins;
    int amount = 0;
    Characters::CharacterType characterType = Characters::CharacterType::ace;
    int characterThemeIndex = 0;
    Helmets::HelmType helmType = Helmets::HelmType::notset;
    HelmAbility helmPower = HelmAbility::None;
    PropType powerupType = PropType::flypack;
    AttributeType attributeTokenType = AttributeType::CM;
    int rank = 1;
    int score = 0;
    std::int64_t Uid = 0;

    // Origin Notset, type _notset, helmet normal, power-up _notset, token NOTSET, rank 1, rest 0.
    void ResetToDefaultValues();
    // A record to celebrate: this origin and type over the reset values.
    static CelebrationReward ToCelebrate(CelebrationRewardOrigin origin, CelebrationRewardType type);

    // The twelve fields in order, each followed by ",": "NewHighScore,highscore,0,ace,…,<Uid>,".
    std::string ToText() const;
    // Reads a record's text over the reset values. Fewer than 12 pieces keep the reset values;
    // none when a member name (exact case) or a number does not parse.
    static std::optional<CelebrationReward> Parse(std::string_view text);

    // Each record's text followed by ";".
    static std::string ToListText(const std::vector<CelebrationReward>& rewards);
    // Split at ";", empty pieces skipped; none when any record does not parse.
    static std::optional<std::vector<CelebrationReward>> ParseList(std::string_view text);

    bool operator==(const CelebrationReward&) const = default;
};

} // namespace lanebound

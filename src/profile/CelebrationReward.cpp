// Text form of pending rewards as the profile saves them.
#include "profile/CelebrationReward.h"

#include "profile/ProfileText.h"

#include <charconv>

namespace lanebound {

namespace {

// Plain decimal only: no blanks, an optional minus sign.
template <typename T>
bool ParsePlain(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it cannot use, so reaching `end` is what rejects
    // "12a". A leading plus sign or a value too large for T fails through `ec`. `out` may already
    // have been changed when this returns false.
    return ec == std::errc() && ptr == end && !text.empty();
}

template <typename E>
bool ParseMember(std::string_view text, E& out) {
    // An unknown name leaves `out` as it was.
    std::optional<E> value = ParseEnum<E>(text);
    if (value) out = *value;
    return value.has_value();
}

} // namespace

CelebrationReward CelebrationReward::ToCelebrate(CelebrationRewardOrigin origin, CelebrationRewardType type) {
    CelebrationReward reward;
    reward.ResetToDefaultValues();
    reward.celebrationRewardOrigin = origin;
    reward.rewardType = type;
    return reward;
}

void CelebrationReward::ResetToDefaultValues() {
    *this = CelebrationReward{};
    // These four differ from the member initialisers, which would otherwise leave coins, notset,
    // flypack and CM in place. The fields not listed take their initialisers, including rank 1.
    rewardType = CelebrationRewardType::_notset;
    helmType = Helmets::HelmType::normal;
    powerupType = PropType::_notset;
    attributeTokenType = AttributeType::NOTSET;
}

// The order of these calls is the saved format: Parse picks the pieces by position, so a field
// added, removed or moved here must change there too, along with its count of 12.
std::string CelebrationReward::ToText() const {
    std::string text;
    auto add = [&text](std::string_view piece) {
        text += piece;
        text += ',';
    };
    add(EnumName(celebrationRewardOrigin));
    add(EnumName(rewardType));
    add(std::to_string(amount));
    add(EnumName(characterType));
    add(std::to_string(characterThemeIndex));
    add(EnumName(helmType));
    add(EnumName(helmPower));
    add(EnumName(powerupType));
    add(EnumName(attributeTokenType));
    add(std::to_string(rank));
    add(std::to_string(score));
    add(std::to_string(Uid));
    return text;
}

std::optional<CelebrationReward> CelebrationReward::Parse(std::string_view text) {
    CelebrationReward reward;
    reward.ResetToDefaultValues();
    const std::vector<std::string_view> pieces = ProfileText::Split(text, ',');
    // Short text is not a failure: it yields a reset record, which ParseList then adds to its
    // list. Pieces beyond the twelfth, such as an empty one after the final comma, are ignored.
    if (pieces.size() < 12) return reward;
    // Stops at the first piece that does not parse, leaving `reward` partly filled; that is why it
    // is dropped below instead of returned.
    const bool ok = ParseMember(pieces[0], reward.celebrationRewardOrigin) && ParseMember(pieces[1], reward.rewardType) &&
                    ParsePlain(pieces[2], reward.amount) && ParseMember(pieces[3], reward.characterType) &&
                    ParsePlain(pieces[4], reward.characterThemeIndex) && ParseMember(pieces[5], reward.helmType) &&
                    ParseMember(pieces[6], reward.helmPower) && ParseMember(pieces[7], reward.powerupType) &&
                    ParseMember(pieces[8], reward.attributeTokenType) && ParsePlain(pieces[9], reward.rank) &&
                    ParsePlain(pieces[10], reward.score) && ParsePlain(pieces[11], reward.Uid);
    if (!ok) return std::nullopt;
    return reward;
}

std::string CelebrationReward::ToListText(const std::vector<CelebrationReward>& rewards) {
    std::string text;
    for (const CelebrationReward& reward : rewards) {
        text += reward.ToText();
        text += ';';
    }
    return text;
}

std::optional<std::vector<CelebrationReward>> CelebrationReward::ParseList(std::string_view text) {
    std::vector<CelebrationReward> rewards;
    for (std::string_view piece : ProfileText::Split(text, ';')) {
        // ToListText ends every record with ";", so an empty piece may follow the last one;
        // without this skip Parse would turn it into a reset record. Empty text therefore gives an
        // empty list, not a failure.
        if (piece.empty()) continue;
        std::optional<CelebrationReward> reward = Parse(piece);
        // One unreadable record discards the whole list, including those already read, so the
        // caller never receives a partial one.
        if (!reward) return std::nullopt;
        rewards.push_back(*reward);
    }
    return rewards;
}

} // namespace lanebound

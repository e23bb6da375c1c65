// How each kind of value the profile stores is read from and written as its key's text, and what
// loading does with a text it cannot read. The key list (GameDataInfoKeys.h) names one per key.
#pragma once

#include "profile/CelebrationReward.h"
#include "profile/EnumNames.h"
#include "profile/ProfileText.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanebound::profile_codec {

// What loading does with a stored text the codec cannot read.
enum class Unreadable {
    UseDefault,     // the key's default, as when the key is absent
    FailLoad,       // the whole copy cannot be used (checked before anything is assigned)
    DropAndRewrite, // the key's default, and the profile is written again at once
};

struct Int {
    using Type = int;
    static constexpr Unreadable unreadable = Unreadable::UseDefault;
    static std::optional<int> Parse(std::string_view text) { return ProfileText::ParseInt(text); }
    static std::string Write(int value) { return ProfileText::FormatInt(value); }
};

struct Bool {
    using Type = bool;
    static constexpr Unreadable unreadable = Unreadable::UseDefault;
    static std::optional<bool> Parse(std::string_view text) { return ProfileText::ParseBool(text); }
    static std::string Write(bool value) { return ProfileText::FormatBool(value); }
};

// Stored as is: an empty text is a value, not the default.
struct Text {
    using Type = std::string;
    static constexpr Unreadable unreadable = Unreadable::UseDefault;
    static std::optional<std::string> Parse(std::string_view text) { return std::string(text); }
    static std::string Write(const std::string& value) { return value; }
};

struct Date {
    using Type = ProfileDateTime;
    static constexpr Unreadable unreadable = Unreadable::UseDefault;
    static std::optional<ProfileDateTime> Parse(std::string_view text) { return ProfileText::ParseDateTime(text); }
    static std::string Write(ProfileDateTime value) { return ProfileText::FormatDateTime(value); }
};

// "3,0,17"; every element must parse. An empty text is an empty list.
struct IntList {
    using Type = std::vector<int>;
    static constexpr Unreadable unreadable = Unreadable::FailLoad;
    static std::optional<Type> Parse(std::string_view text) { return ProfileText::ParseIntList(text); }
    static std::string Write(const Type& values) { return ProfileText::JoinInts(values); }
};

// A list of fixed length (the default's): a longer stored list loses its tail, a shorter one
// leaves the rest at the default.
template <typename List>
struct FixedLength : List {
    static typename List::Type Fit(const typename List::Type& stored, typename List::Type fallback) {
        std::copy_n(stored.begin(), std::min(stored.size(), fallback.size()), fallback.begin());
        return fallback;
    }
};

struct BoolList {
    using Type = std::vector<bool>;
    static constexpr Unreadable unreadable = Unreadable::FailLoad;
    static std::optional<Type> Parse(std::string_view text) { return ProfileText::ParseBoolList(text); }
    static std::string Write(const Type& values) { return ProfileText::JoinBools(values); }
};

using IntArray = FixedLength<IntList>;
using BoolArray = FixedLength<BoolList>;

// The member name, in its exact letter case.
template <typename E>
struct Enum {
    using Type = E;
    static constexpr Unreadable unreadable = Unreadable::UseDefault;
    static std::optional<E> Parse(std::string_view text) { return ParseEnum<E>(text); }
    static std::string Write(E value) { return std::string(EnumName(value)); }
};

// Maps from members: pieces that do not read are skipped, so a map always reads.
template <typename E>
struct EnumBoolMap {
    using Type = std::map<E, bool>;
    static constexpr Unreadable unreadable = Unreadable::UseDefault;
    static std::optional<Type> Parse(std::string_view text) { return ProfileText::ParseEnumBoolMap<E>(text); }
    static std::string Write(const Type& map) { return ProfileText::FormatEnumBoolMap(map); }
};

template <typename E>
struct EnumIntMap {
    using Type = std::map<E, int>;
    static constexpr Unreadable unreadable = Unreadable::UseDefault;
    static std::optional<Type> Parse(std::string_view text) { return ProfileText::ParseEnumIntMap<E>(text); }
    static std::string Write(const Type& map) { return ProfileText::FormatEnumIntMap(map); }
};

template <typename E>
struct EnumIntListMap {
    using Type = std::map<E, std::vector<int>>;
    static constexpr Unreadable unreadable = Unreadable::UseDefault;
    static std::optional<Type> Parse(std::string_view text) { return ProfileText::ParseEnumIntListMap<E>(text); }
    static std::string Write(const Type& map) { return ProfileText::FormatEnumIntListMap(map); }
};

// Reward texts each followed by ";". One that does not read drops the list.
struct RewardList {
    using Type = std::vector<CelebrationReward>;
    static constexpr Unreadable unreadable = Unreadable::DropAndRewrite;
    static std::optional<Type> Parse(std::string_view text) { return CelebrationReward::ParseList(text); }
    static std::string Write(const Type& rewards) { return CelebrationReward::ToListText(rewards); }
};

} // namespace lanebound::profile_codec

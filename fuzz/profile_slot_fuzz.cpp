// libFuzzer target for everything that reads a save file: the slot reader and, behind a valid
// digest, the payload decoder and every value codec the profile applies to the key texts.
// The first input byte picks the path: even = a raw slot file, odd = a payload wrapped in a slot
// with our integrity text, so the fuzzer reaches the decoder past the digest check.
#include "profile/CelebrationReward.h"
#include "profile/ProfilePayload.h"
#include "profile/ProfileText.h"
#include "profile/SaveSlots.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <span>

namespace {

using namespace lanebound;

// The same text the profile uses; a fuzz build does not link the profile itself.
constexpr std::string_view INTEGRITY_TEXT = "5mf7n478jygkvk4ofc1golhk4urgebaca6hhf9641oym09cecka";

void ReadEveryWay(const std::string& text) {
    ProfileText::ParseInt(text);
    ProfileText::ParseBool(text);
    ProfileText::ParseDateTime(text);
    ProfileText::ParseIntList(text);
    ProfileText::ParseBoolList(text);
    ParseEnum<Helmets::HelmType>(text);
    ProfileText::ParseEnumBoolMap<Helmets::HelmType>(text);
    ProfileText::ParseEnumIntMap<Characters::CharacterType>(text);
    ProfileText::ParseEnumIntListMap<Characters::CharacterType>(text);
    CelebrationReward::ParseList(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    std::optional<std::vector<std::uint8_t>> payload;
    if (data[0] % 2 == 0) {
        payload = SaveSlots::DecodeSlot(rest, INTEGRITY_TEXT);
    } else {
        payload = SaveSlots::DecodeSlot(SaveSlots::EncodeSlot(rest, INTEGRITY_TEXT), INTEGRITY_TEXT);
        if (!payload || *payload != std::vector<std::uint8_t>(rest.begin(), rest.end())) __builtin_trap();
    }
    if (!payload) return 0;
    try {
        const ProfilePayload decoded = ProfilePayload::Decode(*payload);
        for (const auto& [name, value] : decoded.keys) ReadEveryWay(value);
    } catch (const std::exception&) {
        // A malformed payload is a fresh profile for the game: a skip, not a crash.
    }
    return 0;
}

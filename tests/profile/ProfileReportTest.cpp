// The profile as support and black-box tests see it: the summary and each save slot's state.
#include "profile/ProfileReport.h"

#include "ProfileTestSupport.h"

#include <nlohmann/json.hpp>

namespace profile_test {
namespace {

class ProfileReportTest : public ProfileTest {};

TEST_F(ProfileReportTest, EverySlotIsValidCorruptOrMissing) {
    GameDataInfo profile(folder());
    ASSERT_TRUE(profile.Save());
    ASSERT_TRUE(profile.FlushSaves());
    ASSERT_TRUE(profile.Save());
    ASSERT_TRUE(profile.FlushSaves());
    // Slot 2: a payload with a good digest that does not decode; slot 3: a flipped byte.
    WriteRawPayload({1, 2, 3}, 2);
    WriteRawPayload(profile.EncodePayload(), 3);
    std::vector<std::uint8_t> bytes = *engine::ReadFileBytes(SlotPath(3));
    bytes.back() ^= 0x40;
    ASSERT_TRUE(engine::WriteFileAtomically(SlotPath(3), bytes));

    std::map<std::string, std::string> states;
    for (const ProfileReport::SlotState& slot : ProfileReport::CheckSlots(folder())) states[slot.file] = slot.state;
    const std::map<std::string, std::string> expected{{"playerdata.0", "valid"}, {"playerdata.1", "valid"},
                                                      {"playerdata.2", "corrupt"}, {"playerdata.3", "corrupt"},
                                                      {"playerdata.4", "missing"}};
    EXPECT_EQ(states, expected);
}

TEST_F(ProfileReportTest, TheSummaryNamesEveryCatalogueCharacterAndTellsAMissingTierRecord) {
    GameDataInfo profile(folder());
    profile.AddCoins(40);
    profile.UnlockHelmet(Helmets::helmOrder[1]);
    const auto summary = nlohmann::json::parse(ProfileReport::Summary(profile));
    EXPECT_EQ(summary["coins"], 40);
    EXPECT_EQ(summary["characters"].size(), Characters::characterOrder.size());
    EXPECT_TRUE(summary["characters"]["ace"]["tiers"].is_object());
    EXPECT_EQ(summary["helmet_order"].size(), Helmets::helmOrder.size());
    EXPECT_EQ(summary["unlocked_helmets"], nlohmann::json::array({EnumName(Helmets::helmOrder[1])}));

    // Read while the catalogue was empty, a character has no tiers: the summary says so.
    Characters::characterData.clear();
    GameDataInfo early(folder());
    LoadShippedCatalogues();
    EXPECT_TRUE(nlohmann::json::parse(ProfileReport::Summary(early))["characters"]["ace"]["tiers"].is_null());
}

} // namespace
} // namespace profile_test

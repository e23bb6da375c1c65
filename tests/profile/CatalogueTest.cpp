// The shipped catalogues load through the resources by the paths the game asks for, hold what
// the economy needs, and a broken catalogue file is named and leaves its table empty.
#include "ProfileTestSupport.h"

#include "support/EngineFixture.h"

#include "engine/core/Log.h"

namespace profile_test {
namespace {

using CharacterType = Characters::CharacterType;

class ShippedCatalogueTest : public testing_support::EngineFixture {};

TEST_F(ShippedCatalogueTest, LoadsByTheGamesPaths) {
    // The loaders fill static tables that outlive a test, so each test loads what it reads and
    // does not count on another test having run first. ASSERT stops the test here, since the
    // checks below index and dereference what was loaded.
    ASSERT_TRUE(Characters::LoadFile());
    ASSERT_TRUE(CharacterThemes::LoadFile());
    ASSERT_TRUE(Helmets::Load());
    ASSERT_TRUE(Upgrades::LoadFile());

    EXPECT_EQ(Characters::characterOrder.size(), 9u);
    EXPECT_EQ(Characters::characterOrder.front(), CharacterType::ace);
    // The second character is the one won by watching adverts: six of them.
    const Characters::Model* advert = Characters::Find(Characters::characterOrder[1]);
    EXPECT_EQ(advert->unlockType, Characters::UnlockType::ad);
    EXPECT_EQ(advert->Price, 6);
    EXPECT_EQ(CharacterThemes::characterCustomThemes.size(), 9u);
    EXPECT_EQ(Helmets::helmOrder.size(), 6u);
    // The fresh profile wears normal, so that helmet must need no unlocking; the second in the
    // order is earned by adverts, as the second character is.
    EXPECT_EQ(Helmets::Find(Helmets::helmOrder[1])->unlockType, Helmets::UnlockType::ad);
    EXPECT_EQ(Helmets::Find(Helmets::HelmType::normal)->unlockType, Helmets::UnlockType::alwaysUnlocked);
}

TEST_F(ShippedCatalogueTest, EveryTierHasADurationAndAPrice) {
    LoadShippedCatalogues();
    for (const auto& [type, model] : Characters::characterData) {
        EXPECT_EQ(model.name.empty(), false);
        for (const auto& attribute : model.attributes) {
            // ASSERT, because the type is converted next and used as a key for at(), which throws
            // when the record is missing.
            ASSERT_NE(attribute.type, AttributeType::NOTSET) << model.name;
            EXPECT_LE(attribute.min, attribute.max) << model.name;
            const Upgrade& record = Upgrades::upgrades.at(ConvertAttributeTypeToPropType(attribute.type));
            // Tier t runs durations[t]; raising tier t costs pricesLadder[t].
            EXPECT_LT(attribute.max, static_cast<int>(record.durations.size())) << model.name;
            // With a maximum tier of 5 the tiers run from 0 to 5: six durations are needed but
            // just five prices, for the raises from 0 to 4. Hence the strict bound for durations
            // and the loose one here.
            EXPECT_LE(attribute.max, static_cast<int>(record.pricesLadder.size())) << model.name;
            EXPECT_EQ(record.numberOfTiers, static_cast<int>(record.pricesLadder.size())) << record.name;
        }
    }
    // These are stock items priced at index 0. A record without a ladder answers -1, so asking for
    // more than 0 also catches missing prices.
    for (PropType stock : {PropType::helmet, PropType::headsprint, PropType::scorebooster}) {
        EXPECT_GT(Upgrades::upgrades.at(stock).getPrice(0), 0) << EnumName(stock);
    }
}

// A run banks a few hundred coins early on; the coin prices should give a first purchase within
// a few runs and keep the last character weeks away.
TEST_F(ShippedCatalogueTest, CoinPricesSpreadFromAFewRunsToWeeks) {
    LoadShippedCatalogues();
    // The start values lie at opposite ends, so the first coin price replaces both. Without a
    // single coin price cheapest stays at INT32_MAX and the bound below fails.
    int cheapest = INT32_MAX, dearest = 0;
    auto consider = [&](int price) {
        cheapest = std::min(cheapest, price);
        dearest = std::max(dearest, price);
    };
    for (const auto& [type, model] : Characters::characterData) {
        // Prices are compared in coins alone. An advert character's Price counts adverts, and its
        // 6 would pass for the cheapest purchase.
        if (model.unlockType == Characters::UnlockType::coins) consider(model.Price);
    }
    for (const auto& [type, themes] : CharacterThemes::characterCustomThemes) {
        for (const CharacterTheme& theme : themes) {
            if (theme.unlockType == Characters::UnlockType::coins) consider(theme.price);
        }
    }
    for (const auto& [type, helm] : Helmets::helmData) {
        if (helm.unlockType == Helmets::UnlockType::coins) consider(helm.price);
    }
    EXPECT_LE(cheapest, 1000);
    EXPECT_GE(dearest, 50000);
    // The last character has to match the highest coin price of characters, themes and helmets
    // together, so a dearer theme or helmet fails this too.
    EXPECT_EQ(Characters::Find(Characters::characterOrder.back())->Price, dearest);
}

TEST(CatalogueFilesTest, BrokenFilesAreNamedAndLeaveTheTableEmpty) {
    // The console level does not limit the capture: the warnings looked for further down are still
    // found in it.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::LogCapture log;
    EXPECT_FALSE(Characters::LoadFromText(R"({"zed": "{}"})"));
    EXPECT_TRUE(log.ContainsText("Text/Characters/data: \"zed\""));
    // The table is static, so a failed load has to leave nothing behind, neither its own entries
    // nor those of an earlier load.
    EXPECT_TRUE(Characters::characterData.empty());
    // The next four texts go wrong in different places: an attribute list with nothing in it, a
    // word where Price needs a number, an array at the top level, and no text.
    EXPECT_FALSE(Characters::LoadFromText(R"({"ace": "{\"attributes\": []}"})"));
    EXPECT_FALSE(Characters::LoadFromText(R"({"ace": "{\"Price\": \"cheap\"}"})"));
    EXPECT_FALSE(Characters::LoadFromText("[]"));
    EXPECT_FALSE(Characters::LoadFromText(""));

    // A theme value that is not an array gives the character no themes.
    EXPECT_TRUE(CharacterThemes::LoadFromText(R"({"ace": "{}", "bolt": "[\"{\\\"price\\\": 5}\"]"})"));
    EXPECT_TRUE(CharacterThemes::TryGetCustomThemesForChar(CharacterType::ace)->empty());
    // Theme indices count from 1. Bolt has one theme, so 1 finds it, while 0 and 2 give null and
    // callers must check for that.
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CharacterType::bolt, 1)->price, 5);
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CharacterType::bolt, 0), nullptr);
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CharacterType::bolt, 2), nullptr);

    log.Clear();
    // One unknown name refuses the whole file, even though normal beside it is valid.
    EXPECT_FALSE(Helmets::LoadFromText(R"({"normal": "{}", "dragon": "{}"})", "[]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dragon is not a membor of HelmType!"));
    EXPECT_TRUE(Helmets::helmData.empty());
    // The order may name a helmet that has no data entry, as titan here. The repeated normal is
    // dropped with a warning and keeps its first place.
    EXPECT_TRUE(Helmets::LoadFromText(R"({"normal": "{}"})", R"(["normal", "titan", "normal"])"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "normal has exist!"));
    EXPECT_EQ(Helmets::helmOrder, (std::vector{Helmets::HelmType::normal, Helmets::HelmType::titan}));
}

TEST(UpgradesFileTest, MemberNamesAreExactAndEarlierRecordsStay) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::LogCapture log;
    // A wrong member name fails the load, yet flypack stays in the table, unlike the character and
    // helmet tables, which a failed load empties.
    EXPECT_FALSE(Upgrades::LoadFromText(R"({"flypack": "{\"durations\": [1, 2]}", "CoinMagnet": "{}"})"));
    EXPECT_TRUE(log.ContainsText("\"CoinMagnet\""));
    ASSERT_EQ(Upgrades::upgrades.size(), 1u);
    EXPECT_EQ(Upgrades::upgrades.at(PropType::flypack).durations, (std::vector<float>{1, 2}));
    EXPECT_FALSE(Upgrades::LoadFromText("{}"));

    Upgrade record;
    record.name = "Magnet";
    // Without a price ladder the answer is -1 and a warning, so a caller must test the price
    // before charging it.
    EXPECT_EQ(record.getPrice(0), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Prices is not initialized"));
    record.nameTwoLines = "Mag\nnet";
    EXPECT_EQ(record.GetName(), "Mag\nnet");
    record.pricesLadder = {3, 5};
    record.durations = {10, 12.5f};
    Upgrade copy;
    copy.Parse(record.ToJson());
    // Comparing the two JSON texts covers the fields that are written without naming them; 12.5
    // shows that a duration keeps its fraction.
    EXPECT_EQ(copy.ToJson(), record.ToJson());
    EXPECT_EQ(copy.getPrice(1), 5);
}

} // namespace
} // namespace profile_test

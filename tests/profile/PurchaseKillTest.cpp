// A game killed at any moment while it buys helmet rides and opens gold chests: the saved profile
// always holds whole purchases and whole openings, each paid exactly once, never a price without
// its item or an item without its price.
#include "ProfileTestSupport.h"

#include "profile/ChestScreenManager.h"
#include "profile/PurchaseHandler.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace profile_test {
namespace {

// Every gold chest pays 100 coins and one fragment for 30 keys.
constexpr const char* PRIZES = R"(["[]", "[]", "[\"{\\\"entries\\\":[{\\\"itemType\\\":0,\\\"min\\\":100,\\\"max\\\":100},{\\\"itemType\\\":4}],\\\"weight\\\":1}\"]"])";
constexpr const char* ROWS = R"(["{\"type\":0,\"hours\":4.5}", "{\"type\":1,\"hours\":2.5}", "{\"type\":2,\"pricePerUnit\":5,\"unit\":6}"])";
constexpr int START_COINS = 50'000'000;
constexpr int START_KEYS = 3'000'000;
constexpr int START_HELMETS = 3;

class PurchaseKillTest : public ProfileTest {};

TEST_F(PurchaseKillTest, AKilledGameNeverLosesOrDuplicatesCurrencyOrItems) {
    ASSERT_TRUE(Chest::LoadFromText(PRIZES, ROWS));
    {
        GameDataInfo& profile = GameDataInfo::UseFolder(folder());
        profile.SetAmountOfCoins(START_COINS);
        profile.SetAmountOfKeys(START_KEYS);
        profile.Save();
        GameDataInfo::Unload();
    }
    std::mt19937 random(2026);
    int rounds = 0, bought = 0, opened = 0;
    for (; rounds < 8; ++rounds) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            GameDataInfo::UseFolder(folder());
            for (int i = 0;; ++i) {
                if (i % 2 == 0) {
                    PurchaseHandler::Instance().PurchaseHelmet(1, nullptr);
                } else {
                    ChestScreenManager::Instance().BuyGold();
                }
            }
        }
        ::usleep(3000 + static_cast<useconds_t>(random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        GameDataInfo& profile = GameDataInfo::UseFolder(folder());
        bought = profile.GetUpgradeAmount(PropType::helmet) - START_HELMETS;
        opened = profile.AmountOfGoldChestsOpened();
        EXPECT_EQ(profile.amountOfCoins(), START_COINS - 500 * bought + 100 * opened) << "round " << rounds;
        EXPECT_EQ(profile.amountOfKeys(), START_KEYS - 30 * opened) << "round " << rounds;
        EXPECT_EQ(profile.amountOfFragments(), opened) << "round " << rounds;
        GameDataInfo::Unload();
    }
    // The children did buy and open between the kills.
    EXPECT_GT(bought, 0);
    EXPECT_GT(opened, 0);
    ASSERT_TRUE(Chest::LoadFromText(ReadResource("Text/Chest/Chest.json"), ReadResource("Text/Chest/ChestData.json")));
}

} // namespace
} // namespace profile_test

// The bot's errands between runs, played by taps on the real screens: from the main menu it
// collects the day's award, opens the chest its free video allows, buys the cheapest helmet its coins pay for, wears it and comes back to
// the menu, where nothing is left to do.
#include "ui/ScreenFlowScene.h"

#include "bot/ShopErrands.h"
#include "game/DataTables.h"
#include "profile/EconomyLedger.h"

namespace lanebound::ui_test {
namespace {

using ShopErrandsTest = ScreenFlowScene;

TEST_F(ShopErrandsTest, AVisitCollectsTheDailyAwardAndBuysAndWearsTheCheapestHelmet) {
    DataTables::LoadAll();
    GameDataInfo::ReplaceWithFresh();
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.SetAmountOfCoins(700);
    EconomyLedger::Shared().Open(700, profile.amountOfKeys(), 0);
    Frames(1);
    ASSERT_EQ(screens->GetTopScreenName(), "FrontUI");
    ASSERT_TRUE(ShopErrands::HasErrand());

    ShopErrands errands;
    const ShopErrands::Tap tap = [this](engine::UIButton* button) {
        if (!button || !button->CanClick() || !button->Widget()) return false;
        Tap(button);
        return true;
    };
    int steps = 0;
    while (errands.Step(tap) && steps < ShopErrands::MAX_TAPS_PER_VISIT) {
        ++steps;
        Seconds(0.25f);
    }
    EXPECT_LT(steps, ShopErrands::MAX_TAPS_PER_VISIT);
    EXPECT_TRUE(profile.DailyLandingPayedOut());
    EXPECT_TRUE(profile.IsHelmetUnlocked(Helmets::HelmType::titan));
    EXPECT_EQ(profile.currentHelmet(), Helmets::HelmType::titan);
    // 700 + 100 of the day's award − 600 for the helmet, and what a chest opened by video paid.
    const auto& coins = EconomyLedger::Shared().Of(EconomyLedger::Currency::coins);
    const long long fromChests = coins.bySource.count("chest") ? coins.bySource.at("chest").credited : 0;
    EXPECT_EQ(profile.amountOfCoins(), 200 + fromChests);
    EXPECT_EQ(coins.Closing(), profile.amountOfCoins());
    EXPECT_EQ(screens->GetTopScreenName(), "FrontUI");
    EXPECT_EQ(screens->GetCurrentPopupName(), "");
    EXPECT_FALSE(ShopErrands::HasErrand());
}

} // namespace
} // namespace lanebound::ui_test

// The screens where the player spends, played by taps like a player: the main menu's buttons
// reach them, a character and an attribute tier are bought, a gold chest opens with its reveal,
// a shortfall explains itself, the daily award is collected once, and the videos of the chest,
// the "not enough" gift and the free attribute pay what they promise.
#include "ui/ScreenFlowScene.h"

#include "game/DataTables.h"
#include "platform/ZorvelSdk.h"
#include "profile/CharacterScreenManager.h"
#include "profile/ChestScreenManager.h"
#include "profile/EconomyLedger.h"
#include "ui/AdvertRewardDispatch.h"
#include "ui/CharacterScreen.h"
#include "ui/ChestPopup.h"
#include "ui/ChestScreen.h"
#include "ui/DailyRewardsPopup.h"
#include "ui/GetFreeRewardPopup.h"
#include "ui/HelmScreen.h"
#include "ui/MainScreen.h"
#include "ui/NotEnoughPopup.h"
#include "ui/ShopPopup.h"

#include "engine/ui/UILabel.h"

namespace lanebound::ui_test {
namespace {

using CharacterType = Characters::CharacterType;

class EconomyScreensTest : public ScreenFlowScene {
protected:
    EconomyScreensTest() {
        DataTables::LoadAll();
        GameDataInfo::ReplaceWithFresh();
        CharacterScreenManager::Instance().Reset();
        EconomyLedger::Shared().Open(0, 5, 0);
        Frames(1);
    }
    GameDataInfo& profile() { return GameDataInfo::Instance(); }
    // Taps a main-menu button by its name under "Shop".
    void TapMenu(const std::string& name) {
        auto* front = Screen<MainScreen>("FrontUI");
        ASSERT_NE(front, nullptr);
        engine::Transform* button = front->transform().Find("Shop/" + name);
        ASSERT_NE(button, nullptr) << name;
        Tap(button->gameObject().GetComponent<engine::UIButton>());
    }
    std::string Text(const engine::Component& screen, const std::string& path) {
        engine::Transform* found = screen.transform().Find(path);
        auto* label = found ? found->gameObject().GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text : "<none>";
    }
};

TEST_F(EconomyScreensTest, ACharacterAndAnAttributeTierAreBoughtOnTheCharacterScreen) {
    TapMenu("Characters");
    ASSERT_EQ(screens->GetTopScreenName(), CharacterScreen::SCREEN_NAME);
    auto* screen = Screen<CharacterScreen>(CharacterScreen::SCREEN_NAME);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->state(), CharacterScreen::State::Select);
    EXPECT_EQ(Text(*screen, "Select/Label"), "SELECTED");
    // The coin magnet, lowest and first, is offered for a free video; double score costs 2
    // tokens for its first tier.
    EXPECT_EQ(Text(*screen, "Attributes/Cell0/Button/Label"), "FREE");
    profile().IncreaseAttributeTokensAmount(AttributeType::DM, 2);
    EXPECT_EQ(Text(*screen, "Attributes/Cell1/Button/Label"), "UP 2/2");
    ASSERT_EQ(screen->attributeState(1), CharacterScreen::AttributeState::Buy);
    Tap(screen->AttributeButton(1));
    EXPECT_EQ(profile().GetTiersOfCurrentCharacter(CharacterType::ace, AttributeType::DM), 1);
    EXPECT_EQ(profile().GetAttributeTokenAmount(AttributeType::DM), 0);
    EXPECT_EQ(Text(*screen, "Attributes/Cell1/Tier"), "1/3");

    // The order wraps: left of the first is the last; dax is fourth (30 fragments).
    Tap(screen->RightArrow());
    EXPECT_EQ(screen->state(), CharacterScreen::State::FreeView);
    Tap(screen->RightArrow());
    Tap(screen->RightArrow());
    ASSERT_EQ(CharacterScreenManager::Instance().CurrentShowCharacterType(), CharacterType::dax);
    EXPECT_EQ(Text(*screen, "Select/Label"), "BUY 30 TOKENS");
    EXPECT_TRUE(screen->transform().Find("Attributes/Mask")->gameObject().ActiveSelf());
    EXPECT_EQ(screen->attributeState(0), CharacterScreen::AttributeState::None);
    profile().SetAmountOfFragments(31);
    Tap(screen->SelectButton());
    EXPECT_TRUE(profile().IsCharacterTypeUnlock(CharacterType::dax));
    EXPECT_EQ(profile().currentCharacter(), CharacterType::dax);
    EXPECT_EQ(profile().amountOfFragments(), 1);
    EXPECT_EQ(screen->state(), CharacterScreen::State::Select);
    EXPECT_EQ(screens->QueuedCelebrations().size(), 1u);
}

TEST_F(EconomyScreensTest, AGoldChestOpensPaidAndSavedThenRevealsItsItemsAndATapCloses) {
    TapMenu("Chests");
    auto* chests = Screen<ChestScreen>(ChestScreen::SCREEN_NAME);
    ASSERT_NE(chests, nullptr);
    EXPECT_EQ(Text(*chests, "Gold/Button/Label"), "BUY 30 GEMS");

    // Five gems: the "not enough" popup tells how many are missing.
    Tap(chests->GoldButton());
    ASSERT_EQ(screens->GetCurrentPopupName(), "NotEnoughPopup");
    auto* notEnough = Screen<NotEnoughPopup>("NotEnoughPopup");
    EXPECT_EQ(Text(*notEnough, "Box/Title"), "Not enough gems!");
    EXPECT_EQ(Text(*notEnough, "Box/Description"), "Need 25 more Gems. \nBuy more in the Store.");
    Tap(notEnough->OkButton());
    EXPECT_EQ(screens->GetCurrentPopupName(), "");
    EXPECT_EQ(profile().amountOfKeys(), 5);

    profile().SetAmountOfKeys(40);
    Tap(chests->GoldButton());
    ASSERT_EQ(screens->GetCurrentPopupName(), ChestPopup::SCREEN_NAME);
    // Paid and on its way to the disk before the reveal starts.
    EXPECT_FALSE(profile().dirty());
    EXPECT_EQ(profile().AmountOfGoldChestsOpened(), 1);
    auto* popup = Screen<ChestPopup>(ChestPopup::SCREEN_NAME);
    EXPECT_EQ(Text(*popup, "Box/Title"), "Gold chest");
    EXPECT_FALSE(popup->CanClose());
    Tap(popup->TapArea());
    EXPECT_EQ(screens->GetCurrentPopupName(), ChestPopup::SCREEN_NAME);
    Seconds(ChestPopup::REVEAL_SECONDS);
    ASSERT_TRUE(popup->CanClose());
    EXPECT_EQ(Text(*popup, "Box/TapLabel"), "Tap To Continue");
    const auto& prize = ChestScreenManager::Instance().LastPrize();
    ASSERT_TRUE(prize);
    EXPECT_EQ(popup->ItemText(0), "X " + std::to_string(prize->items[0].amount) + " coins");
    Tap(popup->TapArea());
    EXPECT_EQ(screens->GetCurrentPopupName(), "");
    EXPECT_EQ(screens->GetTopScreenName(), ChestScreen::SCREEN_NAME);
}

TEST_F(EconomyScreensTest, TheDailyAwardIsCollectedOnceThroughTheGiftPopup) {
    TapMenu("Daily");
    auto* daily = Screen<DailyRewardsPopup>(DailyRewardsPopup::SCREEN_NAME);
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->TodayCell(), 1);
    EXPECT_EQ(Text(*daily, "Box/Days/Day0/Title"), "Today");
    EXPECT_EQ(Text(*daily, "Box/Days/Day1/Title"), "Day 2");
    Tap(daily->CellButton(0));
    ASSERT_EQ(screens->GetCurrentPopupName(), GetFreeRewardPopup::SCREEN_NAME);
    auto* gift = Screen<GetFreeRewardPopup>(GetFreeRewardPopup::SCREEN_NAME);
    EXPECT_EQ(Text(*gift, "Box/Amount"), "X100");
    EXPECT_FALSE(gift->CloseButton()->gameObject().ActiveSelf());
    Tap(gift->CollectButton());
    EXPECT_EQ(profile().amountOfCoins(), 100);
    EXPECT_EQ(profile().DailyLandingInRow(), 1);
    EXPECT_FALSE(profile().dirty());
    EXPECT_EQ(EconomyLedger::Shared().Of(EconomyLedger::Currency::coins).bySource.at("daily").credited, 100);
    ASSERT_EQ(screens->GetCurrentPopupName(), DailyRewardsPopup::SCREEN_NAME);
    EXPECT_EQ(daily->TodayCell(), 0);
    EXPECT_EQ(Text(*daily, "Box/Days/Day0/State"), "DONE");
    Tap(daily->CellButton(0));
    EXPECT_EQ(screens->GetCurrentPopupName(), DailyRewardsPopup::SCREEN_NAME);
    EXPECT_EQ(profile().amountOfCoins(), 100);
}

TEST_F(EconomyScreensTest, VideosPayTheCopperChestTheGiftAndTheFreeAttribute) {
    AdvertRewardDispatch dispatch;
    screens->PushScreen(ChestScreen::SCREEN_NAME);
    auto* chests = Screen<ChestScreen>(ChestScreen::SCREEN_NAME);
    ASSERT_EQ(chests->copperState(), ChestScreen::CopperState::View);
    dispatch.Dispatch(ZorvelSdk::REWARD_CHEST_SPEED_UP);
    EXPECT_EQ(screens->GetCurrentPopupName(), ChestPopup::SCREEN_NAME);
    EXPECT_EQ(profile().AmountOfCopperChestsOpened(), 1);
    EXPECT_EQ(chests->copperState(), ChestScreen::CopperState::ViewCountDown);
    screens->RemovePopup(ChestPopup::SCREEN_NAME);

    // The "not enough coins" gift: collected, it closes the popup behind it too.
    PurchaseHandler::ShowNotEnough(PurchaseHandler::Currency::coins, 500, 0);
    ASSERT_EQ(screens->GetCurrentPopupName(), "NotEnoughPopup");
    const int coins = profile().amountOfCoins();
    dispatch.Dispatch(ZorvelSdk::REWARD_NOT_ENOUGH);
    ASSERT_EQ(screens->GetCurrentPopupName(), GetFreeRewardPopup::SCREEN_NAME);
    Tap(Screen<GetFreeRewardPopup>(GetFreeRewardPopup::SCREEN_NAME)->CollectButton());
    EXPECT_EQ(profile().amountOfCoins(), coins + 100);
    EXPECT_EQ(screens->GetCurrentPopupName(), "");

    // Two free attribute tiers a day, the lowest first.
    for (int i = 0; i < 3; ++i) dispatch.Dispatch(ZorvelSdk::REWARD_ATTRIBUTE);
    int tiers = 0;
    for (AttributeType a : {AttributeType::CM, AttributeType::DM, AttributeType::DC, AttributeType::FP})
        tiers += profile().GetTiersOfCurrentCharacter(CharacterType::ace, a);
    EXPECT_EQ(tiers, 2);
    EXPECT_EQ(CharacterScreen::FreeViewAttribute(CharacterType::ace), AttributeType::NOTSET);
}

TEST_F(EconomyScreensTest, HelmetsAndSingleUsePowerupsAreBoughtFromTheirScreens) {
    profile().SetAmountOfCoins(1200);
    TapMenu("Helmets");
    auto* helms = Screen<HelmScreen>(HelmScreen::SCREEN_NAME);
    ASSERT_NE(helms, nullptr);
    EXPECT_EQ(helms->Current(), Helmets::HelmType::normal);
    EXPECT_EQ(helms->state(), HelmScreen::State::select);
    Tap(helms->RightArrow());
    EXPECT_EQ(helms->state(), HelmScreen::State::freeView);
    Tap(helms->RightArrow());
    ASSERT_EQ(helms->Current(), Helmets::HelmType::titan);
    EXPECT_EQ(helms->state(), HelmScreen::State::buy);
    Tap(helms->SelectButton());
    EXPECT_TRUE(profile().IsHelmetUnlocked(Helmets::HelmType::titan));
    EXPECT_EQ(profile().amountOfCoins(), 600);
    Tap(helms->SelectButton());
    EXPECT_EQ(profile().currentHelmet(), Helmets::HelmType::titan);
    // The legion helmet stays hidden until won.
    for (Helmets::HelmType shown : HelmScreen::ShownHelmets()) EXPECT_NE(shown, Helmets::HelmType::legion);

    screens->PushScreen("FrontUI");
    TapMenu("Upgrades");
    auto* shop = Screen<ShopPopup>(ShopPopup::SCREEN_NAME);
    ASSERT_NE(shop, nullptr);
    Tap(shop->BuyButton(0));
    EXPECT_EQ(profile().GetUpgradeAmount(PropType::helmet), 4);
    EXPECT_EQ(profile().amountOfCoins(), 100);
    EXPECT_EQ(Text(*shop, "Box/Rows/Row0/Stock"), "x4");
    Tap(shop->BuyButton(1));
    EXPECT_EQ(screens->GetCurrentPopupName(), "NotEnoughPopup");
}

} // namespace
} // namespace lanebound::ui_test

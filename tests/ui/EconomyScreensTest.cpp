// The screens where the player spends, played by taps like a player: the main menu's buttons
// reach them, a character and an attribute tier are bought, a gold chest opens with its reveal,
// a shortfall explains itself, the daily award is collected once, and the videos of the chest,
// the "not enough" gift and the free attribute pay what they promise; the upgrade list's rows show
// what each power-up costs, holds or has reached; the silver container's cells, the chest
// count-downs and the main menu's chest shortcut follow the profile.
#include "ui/ScreenFlowScene.h"

#include "game/DataTables.h"
#include "platform/ZorvelSdk.h"
#include "profile/CharacterScreenManager.h"
#include "profile/ChestScreenManager.h"
#include "profile/EconomyLedger.h"
#include "profile/Upgrades.h"
#include "ui/AdvertRewardDispatch.h"
#include "ui/CharacterScreen.h"
#include "ui/ChestButtonInFrontUI.h"
#include "ui/ChestList.h"
#include "ui/ChestPopup.h"
#include "ui/ChestScreen.h"
#include "ui/CountDownTime.h"
#include "ui/DailyRewardsPopup.h"
#include "ui/GetFreeRewardPopup.h"
#include "ui/HelmScreen.h"
#include "ui/MainScreen.h"
#include "ui/NotEnoughPopup.h"
#include "ui/ShopPopup.h"
#include "ui/UpgradeHelper.h"

#include "engine/data/SceneLoader.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <array>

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
    std::string Text(const engine::Component& screen, const std::string& path) { return RowText(screen.transform(), path); }
    static std::string RowText(const engine::Transform& under, const std::string& path) {
        engine::Transform* found = under.Find(path);
        auto* label = found ? found->gameObject().GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text : "<none>";
    }
    static bool Shown(const engine::Transform& under, const std::string& path) {
        engine::Transform* found = under.Find(path);
        return found && found->gameObject().ActiveInHierarchy();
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
    EXPECT_EQ(Text(*shop, "Box/List/001/Amount"), "You Have: 4");
    Tap(shop->BuyButton(1));
    EXPECT_EQ(screens->GetCurrentPopupName(), "NotEnoughPopup");
}

// The upgrade list of the "ShopPopup" as the shipped templates make it: a title row, the three
// single-use kinds in their order with icon, title, price and stock, each row following its
// purchases and showing the stock as it is whenever the popup is shown again.
TEST_F(EconomyScreensTest, TheUpgradeListShowsItsTitleThenEachSingleUseKindInOrderAndFollowsPurchases) {
    profile().SetAmountOfCoins(4000);
    const int helmets = profile().GetUpgradeAmount(PropType::helmet);
    screens->PushPopup(ShopPopup::SCREEN_NAME);
    Frames(3);
    auto* shop = Screen<ShopPopup>(ShopPopup::SCREEN_NAME);
    ASSERT_NE(shop, nullptr);
    engine::Transform* list = shop->transform().Find("Box/List");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 4u) << "the title row and three single-use rows";
    EXPECT_EQ(RowText(*list, "000/Title"), "Single Use");
    EXPECT_EQ(RowText(*list, "000/Subtitle"), "Can be used only once");

    struct Row {
        PropType type;
        const char* name;
        const char* icon;
        const char* title;
        int price;
        int held;
    };
    const Row rows[] = {{PropType::helmet, "001", "icon_helmet", "HELMET", 500, helmets},
                        {PropType::scorebooster, "002", "icon_score_booster", "SCORE BOOSTER", 1500, 0},
                        {PropType::headsprint, "003", "icon_head_start", "HEAD START", 2000, 0}};
    float above = 1e9f;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& want = rows[i];
        SCOPED_TRACE(want.title);
        engine::Transform* row = list->Find(want.name);
        ASSERT_NE(row, nullptr);
        UpgradeHelper* helper = shop->Row(static_cast<int>(i));
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(&helper->transform(), row);
        EXPECT_EQ(helper->type(), want.type);
        EXPECT_EQ(helper->powerupIcon->spriteName, want.icon);
        EXPECT_EQ(RowText(*row, "Title"), want.title);
        EXPECT_EQ(RowText(*row, "Buy/Price"), std::to_string(want.price));
        EXPECT_EQ(RowText(*row, "Amount"), "You have: " + std::to_string(want.held));
        EXPECT_TRUE(Shown(*row, "Buy"));
        EXPECT_FALSE(Shown(*row, "Tiers")) << "single-use kinds have no tiers";
        EXPECT_FALSE(Shown(*row, "FullBG"));
        // The table lays the rows top to bottom under the title.
        EXPECT_LT(row->LocalPosition().y, above);
        EXPECT_LT(row->LocalPosition().y, list->Find("000")->LocalPosition().y);
        above = row->LocalPosition().y;
    }

    // Each row follows its own purchase: a head start, then a helmet ride.
    Tap(shop->BuyButton(2));
    EXPECT_EQ(profile().GetUpgradeAmount(PropType::headsprint), 1);
    EXPECT_EQ(profile().amountOfCoins(), 2000);
    EXPECT_EQ(RowText(*list, "003/Amount"), "You Have: 1");
    EXPECT_EQ(RowText(*list, "001/Amount"), "You Have: " + std::to_string(helmets));
    Tap(shop->BuyButton(0));
    EXPECT_EQ(profile().GetUpgradeAmount(PropType::helmet), helmets + 1);
    EXPECT_EQ(RowText(*list, "001/Amount"), "You Have: " + std::to_string(helmets + 1));
    EXPECT_EQ(profile().amountOfCoins(), 1500);
    // Too few coins: the "not enough" popup, and the stock stays.
    Tap(shop->BuyButton(2));
    EXPECT_EQ(screens->GetCurrentPopupName(), "NotEnoughPopup");
    EXPECT_EQ(RowText(*list, "003/Amount"), "You Have: 1");
    screens->ClosePopup();
    screens->ClosePopup();

    // A head start used in a run meanwhile: the list shows the stock as it is when shown again.
    profile().UseUpgrade(PropType::headsprint);
    screens->PushPopup(ShopPopup::SCREEN_NAME);
    Frames(3);
    EXPECT_EQ(RowText(*list, "003/Amount"), "You have: 0");
}

// A row of an upgradeable power-up: the tier pips of the character shown, its next price, and the
// full background in place of the buy button once every tier is bought.
TEST_F(EconomyScreensTest, AnUpgradeableRowShowsTheShownCharactersTiersAndIsFullAtTheLast) {
    auto* loader = world().FindService<engine::SceneLoader>();
    ASSERT_NE(loader, nullptr);
    engine::GameObject* made = loader->Instantiate("Prefabs/DynamicLoad/UpgradeRow", screens->popupAnchor);
    ASSERT_NE(made, nullptr);
    auto* row = made->GetComponent<UpgradeHelper>();
    ASSERT_NE(row, nullptr);
    const Upgrade* record = Upgrades::Find(PropType::coinmagnet);
    ASSERT_NE(record, nullptr);
    row->InitPermanent(PropType::coinmagnet, nullptr);
    Frames(1);
    EXPECT_TRUE(row->permanent());
    EXPECT_EQ(RowText(made->transform(), "Title"), "COIN MAGNET");
    EXPECT_EQ(row->powerupIcon->spriteName, record->iconName);
    EXPECT_FALSE(Shown(made->transform(), "Amount"));
    EXPECT_EQ(row->PipsShown(), record->numberOfTiers);
    EXPECT_EQ(row->PipsFilled(), 0);
    EXPECT_EQ(RowText(made->transform(), "Buy/Price"), std::to_string(record->getPrice(0)));

    // A tier bought with tokens: one pip more and the next tier's price.
    profile().IncreaseAttributeTokensAmount(AttributeType::CM, record->getPrice(0));
    row->OnBuyClick();
    ASSERT_EQ(CharacterScreenManager::Instance().GetTiersOfCurrentShowCharacter(AttributeType::CM), 1);
    EXPECT_EQ(row->PipsFilled(), 1);
    EXPECT_EQ(RowText(made->transform(), "Buy/Price"), std::to_string(record->getPrice(1)));
    EXPECT_TRUE(Shown(made->transform(), "Buy"));
    EXPECT_FALSE(Shown(made->transform(), "FullBG"));

    // Every tier: no buy button, the full background, every pip filled.
    CharacterScreenManager::Instance().IncreaseCurrentShowCharacterAttributeTier(AttributeType::CM,
                                                                                 record->numberOfTiers - 1);
    row->InitPermanent(PropType::coinmagnet, nullptr);
    EXPECT_FALSE(Shown(made->transform(), "Buy"));
    EXPECT_TRUE(Shown(made->transform(), "FullBG"));
    EXPECT_EQ(row->PipsFilled(), record->numberOfTiers);
}

TEST(ChestListCells, EachCellShowsWhatThePlacesAndTheChestsHeldMakeOfIt) {
    using S = ChestList::CellState;
    constexpr S N = S::Normal, E = S::Empty, B = S::Buy, U = S::Unlocked;
    struct Case {
        int places, stock;
        std::array<S, 8> cells;
    };
    const Case cases[] = {
        // One chest sits in the opener, so two held leave one waiting in the container.
        {3, 2, {N, E, E, B, U, U, U, U}},
        {3, 0, {E, E, E, B, U, U, U, U}},
        {3, 4, {N, N, N, B, U, U, U, U}},
        {5, 3, {N, N, E, E, E, B, U, U}},
        // Every place bought: no cell sells one.
        {8, 9, {N, N, N, N, N, N, N, N}},
    };
    for (const Case& c : cases) {
        for (int cell = 0; cell < ChestList::max; ++cell) {
            EXPECT_EQ(ChestList::StateOf(cell, c.places, c.stock), c.cells[static_cast<std::size_t>(cell)])
                << c.places << " places, " << c.stock << " held, cell " << cell;
        }
    }
}

TEST(CountDownFormat, FillsHoursMinutesAndSecondsOfTheTimeLeft) {
    struct Case {
        const char* format;
        long long seconds;
        const char* shown;
    };
    const Case cases[] = {{"{0:00}:{1:00}:{2:00}", 3725, "01:02:05"},
                          {"{0:00}:{1:00}:{2:00}", 0, "00:00:00"},
                          {"{0:00}:{1:00}:{2:00}", -40, "00:00:00"},
                          {"{0:00}:{1:00}:{2:00}", 100 * 3600 + 59, "100:00:59"},
                          {"Next chest in {1}m {2:00}s", 61, "Next chest in 1m 01s"},
                          {"{3} {x} {", 5, "{3} {x} {"}};
    for (const Case& c : cases) EXPECT_EQ(CountDownTime::Format(c.format, std::chrono::seconds(c.seconds)), c.shown) << c.format;
}

// The container on the chest screen: three cells in view around the centred one, the arrows
// stop at cells 1 and 6, the lock cell buys a place for 10 gems (or says what is missing), and
// the cells follow the chests held.
TEST_F(EconomyScreensTest, TheSilverContainerCellsBuyPlacesAndFollowTheChestsHeld) {
    profile().SetUpgradeAmount(PropType::sliverChest, 2);
    profile().SetAmountOfKeys(12);
    TapMenu("Chests");
    auto* chests = Screen<ChestScreen>(ChestScreen::SCREEN_NAME);
    ASSERT_NE(chests, nullptr);
    ChestList* list = chests->List();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Cell(7), nullptr);
    EXPECT_EQ(list->Cell(7)->Name(), "007");
    EXPECT_EQ(list->State(0), ChestList::CellState::Normal);
    EXPECT_EQ(list->State(1), ChestList::CellState::Empty);
    EXPECT_EQ(list->State(3), ChestList::CellState::Buy);
    EXPECT_EQ(list->Current(), 1);
    EXPECT_FALSE(list->leftArrow->CanClick());
    EXPECT_FALSE(list->Cell(3)->ActiveSelf()) << "only the cells around the centred one show";
    Tap(list->rightArrow);
    Tap(list->rightArrow);
    EXPECT_EQ(list->Current(), 3);
    ASSERT_TRUE(list->Cell(3)->ActiveSelf());
    for (int i = 0; i < 5; ++i) Tap(list->rightArrow);
    EXPECT_EQ(list->Current(), ChestList::LAST_CENTRED);
    EXPECT_FALSE(list->rightArrow->CanClick());
    for (int i = 0; i < 4; ++i) Tap(list->leftArrow);
    EXPECT_EQ(list->Current(), 2);

    // A drag of the row by about one cell to the left centres the next cell.
    const glm::vec2 from = Centre(list->Cell(3)->GetComponent<engine::UIButton>());
    input().InjectTouch(0, engine::TouchPhase::Began, from);
    Frames(1);
    for (int step = 1; step <= 6; ++step) {
        input().InjectTouch(0, engine::TouchPhase::Moved, from - glm::vec2(step * 18.0f, 0.0f));
        Frames(1);
    }
    EXPECT_TRUE(list->Cell(6)->ActiveSelf()) << "while dragging every cell shows (clipped by the list)";
    input().InjectTouch(0, engine::TouchPhase::Ended, from - glm::vec2(108.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(list->Current(), 3);
    EXPECT_FALSE(list->Cell(6)->ActiveSelf());

    // Only the lock cell takes clicks; it sells one place for 10 gems.
    EXPECT_FALSE(list->Cell(2)->GetComponent<engine::UIButton>()->CanClick());
    Tap(chests->SlotButton());
    EXPECT_EQ(profile().SliverChestContainerCount(), 4);
    EXPECT_EQ(profile().amountOfKeys(), 2);
    EXPECT_FALSE(profile().dirty());
    EXPECT_EQ(list->State(3), ChestList::CellState::Empty);
    EXPECT_EQ(list->State(4), ChestList::CellState::Buy);
    Tap(list->rightArrow);
    Tap(chests->SlotButton());
    ASSERT_EQ(screens->GetCurrentPopupName(), "NotEnoughPopup");
    EXPECT_EQ(profile().SliverChestContainerCount(), 4);
    Tap(Screen<NotEnoughPopup>("NotEnoughPopup")->OkButton());

    // A chest picked up elsewhere shows at once.
    profile().IncreaseUpgradeAmount(PropType::sliverChest, 1);
    EXPECT_EQ(list->State(1), ChestList::CellState::Normal);
}

// A count-down label written in the last frame shows the time left then: the clock may have passed
// a second since `left` was read.
testing::AssertionResult ShowsTimeLeft(const std::string& shown, const std::string& format, std::chrono::seconds left) {
    if (shown == CountDownTime::Format(format, left) || shown == CountDownTime::Format(format, left + std::chrono::seconds(1))) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "shows \"" << shown << "\" with " << left.count() << " s left";
}

// The chest screen's count-downs run while their timers do: the silver unlock from its start (with
// the price to open it now), the copper wait once the free view of the hour was used.
TEST_F(EconomyScreensTest, TheCountDownsFollowTheChestTimers) {
    profile().SetUpgradeAmount(PropType::sliverChest, 1);
    TapMenu("Chests");
    auto* chests = Screen<ChestScreen>(ChestScreen::SCREEN_NAME);
    ASSERT_NE(chests, nullptr);
    EXPECT_FALSE(chests->SilverCountDown()->IsCounting());
    EXPECT_FALSE(chests->CopperCountDown()->IsCounting());
    Tap(chests->SilverButton());
    ASSERT_EQ(chests->silverState(), ChestScreen::SilverState::OpenImmediately);
    Frames(1);
    EXPECT_TRUE(chests->SilverCountDown()->IsCounting());
    const std::string shown = Text(*chests, "Silver/CountDown");
    EXPECT_TRUE(ShowsTimeLeft(shown, "Unlocking {0:00}:{1:00}:{2:00}", profile().SliverWaitingTime()));
    EXPECT_EQ(Text(*chests, "Silver/Button/Label"), "OPEN " + std::to_string(ChestScreenManager::Instance().SilverOpenNowPrice()) + " GEMS");

    // The copper chest's free view of the hour: then its wait counts down.
    profile().OpenCopperChest();
    Frames(1);
    EXPECT_EQ(chests->copperState(), ChestScreen::CopperState::ViewCountDown);
    EXPECT_TRUE(chests->CopperCountDown()->IsCounting());
    EXPECT_TRUE(ShowsTimeLeft(Text(*chests, "Copper/CountDown"), "Next chest in {0:00}:{1:00}:{2:00}", profile().CopperWaitingTime()));
    EXPECT_LE(profile().CopperWaitingTime().count(), 3600);
    EXPECT_GT(profile().CopperWaitingTime().count(), 3590);
}

// The main menu's chest shortcut, by the chest timers.
TEST_F(EconomyScreensTest, TheMenusChestShortcutShowsTheChestsState) {
    auto* front = Screen<MainScreen>("FrontUI");
    ASSERT_NE(front, nullptr);
    auto* shortcut = front->transform().Find("Shop/Chests")->gameObject().GetComponent<ChestButtonInFrontUI>();
    ASSERT_NE(shortcut, nullptr);
    const auto shown = [&] {
        std::string parts;
        for (engine::GameObject* part : {shortcut->normal, shortcut->counting, shortcut->opened, shortcut->free, shortcut->notify}) {
            if (part->ActiveSelf()) parts += part->Name() + " ";
        }
        return parts;
    };
    // A fresh profile's copper chest is free to open.
    shortcut->Show();
    EXPECT_EQ(shown(), "Opened Free ");
    // The copper chest waiting, a silver chest held: the badge.
    profile().OpenCopperChest();
    EXPECT_EQ(shown(), "Normal ") << "the chest-opened event redraws it";
    profile().SetUpgradeAmount(PropType::sliverChest, 1);
    shortcut->Show();
    EXPECT_EQ(shown(), "Normal Dot ");
    // The silver chest unlocking: the time left, every frame.
    profile().StartOpenSliverChest();
    shortcut->Show();
    EXPECT_EQ(shown(), "Counting ");
    Frames(1);
    EXPECT_TRUE(ShowsTimeLeft(shortcut->coutingLbl->text, ChestButtonInFrontUI::COUNT_FORMAT, profile().SliverWaitingTime()));
    EXPECT_EQ(shortcut->coutingLbl->text.substr(0, 3), "02:");
    // Opened at once, with the copper chest still waiting: the normal look again.
    profile().OpenSliverChestImmediately();
    EXPECT_EQ(shown(), "Normal Dot ");
}

} // namespace
} // namespace lanebound::ui_test

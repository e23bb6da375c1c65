// Screenshots of the screens where the player spends, in the shipped game's hidden window with a
// profile that has something to show: the character screen, the helmet screen, the upgrade list
// (its rows drawn with their icons), a gold chest's reveal and the "not enough" popup; the chest
// screen's container cells and count-downs with the main menu's chest shortcut counting; the
// settings' name panel being typed in. Each is saved in the build folder
// ("screenshots/economy_<name>.png") and checked from the widget tree: every text fits its box
// and lies on the screen, no two texts and no two buttons overlap, and the coin box shows the
// balances.
#include "LayoutFaults.h"
#include "ShippedGameWindow.h"

#include "profile/GameDataInfo.h"
#include "ui/CharacterScreen.h"
#include "ui/ChestButtonInFrontUI.h"
#include "ui/ChestList.h"
#include "ui/ChestPopup.h"
#include "ui/ChestScreen.h"
#include "ui/CountDownTime.h"
#include "ui/HelmScreen.h"
#include "ui/NotEnoughPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/ShopPopup.h"
#include "ui/UpgradeHelper.h"

#include "engine/ui/UIButton.h"
#include "engine/input/Input.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITextField.h"

namespace lanebound {
namespace {

class EconomyScreenshotTest : public testing_support::ShippedGameWindow {
protected:
    // The faults of the shown screen or popup, and of the texts over one another.
    std::vector<std::string> Check(const UIBaseScreen& shown, const std::string& shot) {
        Frames(1);
        lastShot = Shoot("economy_" + shot + ".png");
        const engine::desktop::FrameImage& image = lastShot;
        const glm::vec2 screen(static_cast<float>(image.width), static_cast<float>(image.height));
        std::vector<std::string> faults = testing_support::LayoutFaults(*platform, shown, screen);
        engine::desktop::UiPainter& painter = platform->Renderer()->Ui();
        std::vector<std::pair<const engine::UILabel*, engine::Rect>> texts;
        for (const engine::UILabel* label : shown.gameObject().GetComponentsInChildren<engine::UILabel>()) {
            if (label->IsShown() && !label->text.empty() && label->FinalAlpha() > 0.0f) texts.emplace_back(label, testing_support::TextRect(painter, *label));
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const engine::Rect& a = texts[i].second;
            if (a.x < 0.0f || a.y < 0.0f || a.x + a.width > screen.x || a.y + a.height > screen.y) {
                faults.push_back(shot + ": \"" + texts[i].first->text + "\" is off the screen");
            }
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const engine::Rect both = a.Intersect(texts[j].second);
                if (both.width > 0.5f && both.height > 0.5f) {
                    faults.push_back(shot + ": \"" + texts[i].first->text + "\" and \"" + texts[j].first->text + "\" overlap");
                }
            }
        }
        return faults;
    }
    // The coin box of the shown screen (or of the screen under a popup) shows these balances.
    void ExpectBalances(const UIBaseScreen& shown, const std::string& coins, const std::string& gems) {
        engine::Transform* box = shown.transform().FindDeep("CoinboxQuick");
        ASSERT_NE(box, nullptr) << shown.gameObject().Name() << " has no coin box";
        auto* coinLabel = box->Find("Coins/Amount")->gameObject().GetComponent<engine::UILabel>();
        auto* keyLabel = box->Find("Keys/Amount")->gameObject().GetComponent<engine::UILabel>();
        EXPECT_TRUE(coinLabel->IsShown() && keyLabel->IsShown());
        EXPECT_EQ(coinLabel->text, coins);
        EXPECT_EQ(keyLabel->text, gems);
    }
    // The colour drawn at the centre of a widget in the last shot.
    glm::ivec3 CentreColour(const engine::UIWidget& widget) const {
        const glm::vec2 centre = widget.ScreenRect().Center();
        return testing_support::Pixel(lastShot, static_cast<int>(centre.x), lastShot.height - 1 - static_cast<int>(centre.y));
    }
    engine::desktop::FrameImage lastShot;
};

TEST_F(EconomyScreenshotTest, TheSpendingScreensFitWithTheirBalancesShown) {
    UIScreenController* screens = WaitForMenu();
    ASSERT_NE(screens, nullptr);
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.SetAmountOfCoins(2345);
    profile.SetAmountOfKeys(47);
    profile.IncreaseAttributeTokensAmount(AttributeType::DM, 3);

    screens->PushScreen(CharacterScreen::SCREEN_NAME);
    auto* characters = dynamic_cast<CharacterScreen*>(screens->GetScreenFromCache(CharacterScreen::SCREEN_NAME));
    ASSERT_NE(characters, nullptr);
    for (const std::string& fault : Check(*characters, "character")) ADD_FAILURE() << fault;
    ExpectBalances(*characters, "2345", "47");

    screens->PushScreen(HelmScreen::SCREEN_NAME);
    auto* helmets = dynamic_cast<HelmScreen*>(screens->GetScreenFromCache(HelmScreen::SCREEN_NAME));
    ASSERT_NE(helmets, nullptr);
    helmets->OnArrowClick(+2);
    for (const std::string& fault : Check(*helmets, "helmet")) ADD_FAILURE() << fault;
    ExpectBalances(*helmets, "2345", "47");

    screens->PushPopup(ShopPopup::SCREEN_NAME);
    auto* upgrades = dynamic_cast<ShopPopup*>(screens->GetScreenFromCache(ShopPopup::SCREEN_NAME));
    ASSERT_NE(upgrades, nullptr);
    for (const std::string& fault : Check(*upgrades, "upgrades")) ADD_FAILURE() << fault;
    ExpectBalances(*upgrades, "2345", "47");
    // The list's rows: under the title, each single-use kind with its icon drawn on its row, its
    // price on a shown buy button and its stock; no tier pips on a single-use row.
    const glm::ivec3 rowBack(0x22, 0x28, 0x36);
    for (int i = 0; i < 3; ++i) {
        const UpgradeHelper* row = upgrades->Row(i);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->titleLabel->text);
        EXPECT_TRUE(row->powerupIcon->IsShown());
        EXPECT_GT(testing_support::ColourDistance(CentreColour(*row->powerupIcon), rowBack), 150) << "no icon drawn";
        EXPECT_TRUE(row->buyButton->Widget()->IsShown());
        EXPECT_FALSE(row->priceLabel->text.empty());
        EXPECT_EQ(row->amountLabel->text.rfind("You have: ", 0), 0u);
        EXPECT_EQ(row->PipsShown(), 0);
        EXPECT_LT(row->transform().Position().y, upgrades->transform().Find("Box/List/000")->Position().y);
    }
    screens->ClosePopup();

    screens->PushScreen(ChestScreen::SCREEN_NAME);
    auto* chests = dynamic_cast<ChestScreen*>(screens->GetScreenFromCache(ChestScreen::SCREEN_NAME));
    ASSERT_NE(chests, nullptr);
    for (const std::string& fault : Check(*chests, "chests")) ADD_FAILURE() << fault;
    chests->GoldButton()->Click();
    ASSERT_EQ(screens->GetCurrentPopupName(), ChestPopup::SCREEN_NAME);
    auto* reveal = dynamic_cast<ChestPopup*>(screens->GetScreenFromCache(ChestPopup::SCREEN_NAME));
    Frames(static_cast<int>(ChestPopup::REVEAL_SECONDS * 60.0f) + 5);
    ASSERT_TRUE(reveal->CanClose());
    EXPECT_FALSE(reveal->ItemText(0).empty());
    for (const std::string& fault : Check(*reveal, "chest_reveal")) ADD_FAILURE() << fault;
    ExpectBalances(*chests, std::to_string(profile.amountOfCoins()), "17");
    screens->ClosePopup();

    profile.SetAmountOfKeys(3);
    chests->GoldButton()->Click();
    ASSERT_EQ(screens->GetCurrentPopupName(), "NotEnoughPopup");
    auto* notEnough = dynamic_cast<NotEnoughPopup*>(screens->GetScreenFromCache("NotEnoughPopup"));
    EXPECT_EQ(NotEnoughPopup::Current().popupDescription, "Need 27 more Gems. \nBuy more in the Store.");
    for (const std::string& fault : Check(*notEnough, "not_enough")) ADD_FAILURE() << fault;
    ExpectBalances(*chests, std::to_string(profile.amountOfCoins()), "3");
}

TEST_F(EconomyScreenshotTest, TheChestCellsAndCountDownsShowAndTheMenusShortcutCounts) {
    UIScreenController* screens = WaitForMenu();
    ASSERT_NE(screens, nullptr);
    GameDataInfo& profile = GameDataInfo::Instance();
    // Three chests held (one in the opener, unlocking), the copper chest's free view just used.
    profile.SetUpgradeAmount(PropType::sliverChest, 3);
    profile.StartOpenSliverChest();
    profile.OpenCopperChest();

    screens->PushScreen(ChestScreen::SCREEN_NAME);
    auto* chests = dynamic_cast<ChestScreen*>(screens->GetScreenFromCache(ChestScreen::SCREEN_NAME));
    ASSERT_NE(chests, nullptr);
    Frames(1);
    for (const std::string& fault : Check(*chests, "chest_cells")) ADD_FAILURE() << fault;
    const ChestList* list = chests->List();
    ASSERT_NE(list, nullptr);
    for (int cell = 0; cell < 3; ++cell) {
        ASSERT_TRUE(list->Cell(cell)->GetComponent<engine::UIWidget>()->IsShown()) << "cell " << cell;
    }
    EXPECT_EQ(list->State(0), ChestList::CellState::Normal);
    EXPECT_EQ(list->State(1), ChestList::CellState::Normal);
    EXPECT_EQ(list->State(2), ChestList::CellState::Empty);
    for (CountDownTime* countDown : {chests->SilverCountDown(), chests->CopperCountDown()}) {
        auto* label = countDown->gameObject().GetComponent<engine::UILabel>();
        EXPECT_TRUE(countDown->IsCounting() && label->IsShown()) << countDown->gameObject().Name();
        EXPECT_NE(label->text.find(':'), std::string::npos) << label->text;
    }

    screens->BackToPrevious();
    ASSERT_EQ(screens->GetTopScreenName(), "FrontUI");
    auto* front = dynamic_cast<UIBaseScreen*>(screens->GetScreenFromCache("FrontUI"));
    auto* shortcut = front->transform().Find("Shop/Chests")->gameObject().GetComponent<ChestButtonInFrontUI>();
    ASSERT_NE(shortcut, nullptr);
    Frames(1);
    const engine::desktop::FrameImage image = Shoot("economy_menu_chest_counting.png");
    const glm::vec2 screen(static_cast<float>(image.width), static_cast<float>(image.height));
    for (const std::string& fault : testing_support::LayoutFaults(*platform, *front, screen)) ADD_FAILURE() << fault;
    EXPECT_TRUE(shortcut->IsCounting());
    ASSERT_TRUE(shortcut->coutingLbl->IsShown());
    // The label was written in the last frame: the clock may have passed a second since.
    const std::chrono::seconds left = profile.SliverWaitingTime();
    const std::string shown = shortcut->coutingLbl->text;
    EXPECT_TRUE(shown == CountDownTime::Format(ChestButtonInFrontUI::COUNT_FORMAT, left) ||
                shown == CountDownTime::Format(ChestButtonInFrontUI::COUNT_FORMAT, left + std::chrono::seconds(1)))
        << shown;
    const engine::Rect text = testing_support::TextRect(platform->Renderer()->Ui(), *shortcut->coutingLbl);
    const engine::Rect button = shortcut->gameObject().GetComponent<engine::UIWidget>()->ScreenRect();
    EXPECT_TRUE(text.x >= button.x && text.x + text.width <= button.x + button.width) << "the time spills out of the button";
}

TEST_F(EconomyScreenshotTest, TheNamePanelOpensOverTheSettingsAndShowsWhatIsTyped) {
    UIScreenController* screens = WaitForMenu();
    ASSERT_NE(screens, nullptr);
    screens->PushPopup("SettingsPopup");
    auto* settings = dynamic_cast<SettingsPopup*>(screens->GetScreenFromCache("SettingsPopup"));
    ASSERT_NE(settings, nullptr);
    Frames(1);
    settings->OnChangeNameClick();
    engine::Input& input = world().Get<engine::Input>();
    for (std::size_t n = engine::UITextField::Length(settings->inputField->Text()); n > 0; --n) {
        input.InjectKey(engine::KeyCode::Backspace, true);
        input.InjectKey(engine::KeyCode::Backspace, false);
        Frames(2);
    }
    input.InjectText("Zoë Quick");
    Frames(2);
    EXPECT_TRUE(settings->NamePanelShown());
    EXPECT_EQ(settings->inputField->Text(), "Zoë Quick");
    EXPECT_EQ(settings->inputField->label->text.substr(0, 10), "Zoë Quick");
    for (const std::string& fault : Check(*settings, "name_panel")) ADD_FAILURE() << fault;
}

} // namespace
} // namespace lanebound

// The main menu's start of an endless run.
#include "ui/MainScreen.h"

#include "game/Game.h"
#include "game/SaveMeManager.h"
#include "profile/GameDataInfo.h"
#include "profile/NotificationsObserver.h"
#include "ui/IngameScreen.h"
#include "ui/PopupOfTheDay.h"
#include "ui/UIScreenController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

namespace {
constexpr engine::Color LOCKED_COLOR = engine::Color::FromBytes(0x4A, 0x50, 0x60);
constexpr const char* RACE_TEXT = "RACE";
constexpr const char* RACE_LOCKED_TEXT = "RACE - 5000 COINS";
} // namespace

void MainScreen::Awake() {
    if (athletics) {
        // The sprite's own colour is kept before Show can tint it grey. Read any later, it might
        // already be LOCKED_COLOR, and the unlocked button would stay grey.
        if (auto* sprite = athletics->gameObject().GetComponent<engine::UISprite>()) _raceColor = sprite->color;
    }
    OnButtonClick(endless, [this] { TapEndlessStartOnClick(); });
    OnButtonClick(athletics, [this] { TapAthleticsStartOnClick(); });
    OnButtonClick(rankButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("RankScreen");
    });
}

void MainScreen::Init() {
    UIBaseScreen::Init();
    InitializeCoinbox(true, true);
}

// A button that is already set is kept. Otherwise it is looked up by its path under this screen,
// and stays null when the footer has no such child.
void MainScreen::InitFooter() {
    UIBaseScreen::InitFooter();
    if (rankButton) return;
    if (engine::Transform* topRun = transform().Find("Footer/TopRun")) rankButton = topRun->gameObject().GetComponent<engine::UIButton>();
}

// The handler captures this menu, so it is held only between OnEnable and OnDisable. Show
// refreshes the label itself, which covers changes made while nothing was subscribed.
void MainScreen::OnEnable() {
    _powerupHandle = GameDataInfo::Instance().onPowerupAmountChanged.Subscribe([this] { UpdatehelmLabel(); });
}

void MainScreen::OnDisable() { GameDataInfo::Instance().onPowerupAmountChanged.Unsubscribe(&_powerupHandle); }

void MainScreen::Show() {
    UIBaseScreen::Show();
    PopupOfTheDay::Choose(hasShowAd);
    UpdatehelmLabel();
    const GameDataInfo& profile = GameDataInfo::Instance();
    // A new day may have come since the badges were last worked out.
    NotificationsObserver::instance().InitNotificationData();
    if (bestLabel) bestLabel->text = "BEST " + IngameScreen::FormatScore(profile.highestScore());
    if (athletics) {
        // One answer drives the button's click state, sprite, colour and text, so they cannot
        // disagree. It is worked out on each showing, so a race unlocked during a run opens on the
        // next return to the menu.
        const bool open = RaceUnlocked();
        athletics->interactable = open;
        // Locked, it stays readable over the world: a grey button rather than a faded one.
        if (auto* sprite = athletics->gameObject().GetComponent<engine::UISprite>()) {
            sprite->spriteName = open ? athleticsEnable : athleticsDisable;
            sprite->color = open ? _raceColor : LOCKED_COLOR;
        }
        if (engine::Transform* label = athletics->transform().Find("Label")) {
            if (auto* text = label->gameObject().GetComponent<engine::UILabel>()) text->text = open ? RACE_TEXT : RACE_LOCKED_TEXT;
        }
    }
}

// The bound is inclusive: 5000 coins still leave the race locked, 5001 open it.
bool MainScreen::RaceUnlocked() const { return GameDataInfo::Instance().coinsCollectByRun() >= RACE_UNLOCK_COINS; }

void MainScreen::UpdatehelmLabel() {
    if (helmetNumLabel) helmetNumLabel->text = std::to_string(GameDataInfo::Instance().GetUpgradeAmount(PropType::helmet));
}

// The lock is tested again here instead of relying on the button's state, and a locked race
// changes neither the manager nor the run.
void MainScreen::TapAthleticsStartOnClick() {
    if (!RaceUnlocked()) {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup("UnLockRacePopup");
        return;
    }
    // The manager must be chosen before StartGame, which branches on IsInEndlessGame().
    if (Game* game = Game::Instance()) game->SetGameManager(false);
    StartGame();
}

void MainScreen::TapEndlessStartOnClick() {
    if (Game* game = Game::Instance()) game->SetGameManager(true);
    StartGame();
}

// Shared by both play buttons. The endless branch starts the run at once and works even without a
// screen controller; the race branch starts no run itself but hands over to the search screen.
void MainScreen::StartGame() {
    UIScreenController::isGetBtnPressed = true;
    UIScreenController* screens = UIScreenController::Instance();
    Game* game = Game::Instance();
    if (!game) {
        if (screens) screens->PushScreen("EndlessGameoverUI");
        return;
    }
    if (game->IsInEndlessGame()) {
        // The run starts before its display is pushed, since IngameScreen::Show reads the run's
        // stats and whether the game is paused.
        game->StartNewRun(false);
        if (screens) screens->PushScreen("IngameUI");
        SaveMeManager::ResetSaveMeForNewRun();
        return;
    }
    // The race: its search screen needs the network.
    if (!screens) return;
    // Without a network the menu stays and only a popup opens over it.
    if (!screens->CheckNetwork()) {
        screens->PushPopup("NoNetworkPopup");
    } else {
        screens->PushScreen("SearchingUI");
    }
}

} // namespace lanebound

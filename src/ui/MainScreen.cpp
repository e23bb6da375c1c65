// The main menu's start of an endless run.
#include "ui/MainScreen.h"

#include "game/Game.h"
#include "game/SaveMeManager.h"
#include "ui/UIScreenController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"

namespace lanebound {

void MainScreen::Awake() {
    OnButtonClick(endless, [this] { TapEndlessStartOnClick(); });
    OnButtonClick(rankButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("RankScreen");
    });
}

void MainScreen::Init() {
    UIBaseScreen::Init();
    InitializeCoinbox(true, true);
}

void MainScreen::InitFooter() {
    UIBaseScreen::InitFooter();
    if (rankButton) return;
    if (engine::Transform* topRun = transform().Find("Footer/TopRun")) rankButton = topRun->gameObject().GetComponent<engine::UIButton>();
}

void MainScreen::TapEndlessStartOnClick() {
    if (Game* game = Game::Instance()) game->SetGameManager(true);
    StartGame();
}

void MainScreen::StartGame() {
    UIScreenController::isGetBtnPressed = true;
    UIScreenController* screens = UIScreenController::Instance();
    Game* game = Game::Instance();
    if (!game) {
        if (screens) screens->PushScreen("EndlessGameoverUI");
        return;
    }
    if (game->IsInEndlessGame()) {
        game->StartNewRun(false);
        if (screens) screens->PushScreen("IngameUI");
        SaveMeManager::ResetSaveMeForNewRun();
        return;
    }
    // The race: its search screen needs the network.
    if (!screens) return;
    if (!screens->CheckNetwork()) {
        screens->PushPopup("NoNetworkPopup");
    } else {
        screens->PushScreen("SearchingUI");
    }
}

} // namespace lanebound

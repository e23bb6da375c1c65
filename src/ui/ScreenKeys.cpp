#include "ui/ScreenKeys.h"

#include "game/Game.h"
#include "ui/ControlsPopup.h"
#include "ui/PauseScreen.h"
#include "ui/SaveMePopup.h"
#include "ui/UIScreenController.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UITextField.h"

namespace lanebound {

namespace {
constexpr const char* PAUSE_UI = "PauseUI";
} // namespace

void ScreenKeys::Update() {
    const engine::Input* input = world().FindService<engine::Input>();
    UIScreenController* screens = UIScreenController::Instance();
    if (!input || !screens) return;
    // A run pauses when its gamepad goes away, so the player does not crash while reaching for it.
    if (input->GamepadDisconnected() && screens->GetTopScreenName() != PAUSE_UI) TogglePause(*screens);
    // A listening controls popup or a text field being typed in has the keys.
    if (ControlsPopup::IsCapturing() || engine::UITextField::HasKeyboard()) return;
    if (input->GetKeyDown(engine::KeyCode::P) && !screens->isShowingPopup()) TogglePause(*screens);
    if (input->GetKeyDown(engine::KeyCode::Escape)) Back(*screens);
}

bool ScreenKeys::TogglePause(UIScreenController& screens) {
    const std::string top = screens.GetTopScreenName();
    if (top == PAUSE_UI) {
        if (auto* pause = dynamic_cast<PauseScreen*>(screens.GetScreenFromCache(PAUSE_UI))) pause->ResumeOnClick();
        return true;
    }
    const Game* game = Game::Instance();
    if ((top == "IngameUI" || top == "MatchIngameUI") && game && game->IsInGame.Get() && !game->IsDead()) {
        screens.PushScreen(PAUSE_UI);
        return true;
    }
    return false;
}

void ScreenKeys::Back(UIScreenController& screens) {
    if (screens.isShowingPopup()) {
        // The save-me offer is answered by its own buttons or runs out; any other popup closes.
        if (screens.GetCurrentPopupName() != SaveMePopup::SCREEN_NAME) screens.ClosePopup();
        return;
    }
    if (TogglePause(screens)) return;
    const std::string top = screens.GetTopScreenName();
    if (top == "FrontUI") {
        if (!screens.IsPopupAlreadyQueued(QUIT_POPUP)) screens.QueuePopup(QUIT_POPUP);
        return;
    }
    // The end of a run leaves for the menu; any other menu screen goes back to the one it came from.
    if (top == "EndlessGameoverUI" || top == "MatchGameoverUI") {
        screens.PushScreen("FrontUI");
    } else if (top != "IngameUI" && top != "MatchIngameUI" && screens.ScreenStack().size() >= 2) {
        screens.BackToPrevious();
    }
}

} // namespace lanebound

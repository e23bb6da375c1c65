/*
 * Counts down idle menu time and then shows a box that opens the video popup. Update runs the
 * countdown, the game's intro event resets it, and SetShown keeps isShow and the box's visibility
 * in step.
 */
#include "ui/FreeViewBox.h"

#include "game/Game.h"
#include "game/LoadScene.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"

namespace lanebound {

namespace {
bool MenuIdle() {
    const UIScreenController* screens = UIScreenController::Instance();
    const Game* game = Game::Instance();
    return screens && game && LoadScene::LoadingFinished() && game->IsInTopMenu.Get() &&
           screens->GetTopScreenName() == "FrontUI" && screens->IsPopupQueueEmpty();
}
} // namespace

void FreeViewBox::Awake() {
    time = wait;
    SetShown(false);
    if (Game* game = Game::Instance()) _introHandle = game->OnIntroRun.Subscribe([this] { OnIntroRun(); });
    if (box) _clickHandle = box->OnClick.Subscribe([this](engine::UIButton&) { OnClick(); });
}

void FreeViewBox::OnDestroy() {
    if (Game* game = Game::Instance()) game->OnIntroRun.Unsubscribe(&_introHandle);
    if (box) box->OnClick.Unsubscribe(&_clickHandle);
}

void FreeViewBox::Update() {
    // Leaving the idle menu pauses the wait without restarting it: with a wait of 8 seconds, 5
    // idle seconds followed by a popup leave 3 to go.
    if (isShow || !MenuIdle()) return;
    time -= engine::Time::DeltaTime();
    if (time <= 0.0f) SetShown(true);
}

void FreeViewBox::OnIntroRun() {
    SetShown(false);
    time = wait;
}

void FreeViewBox::OnClick() {
    UIScreenController* screens = UIScreenController::Instance();
    // Checked again on the tap, because a box already shown stays shown when the menu stops being
    // idle.
    if (!screens || screens->GetTopScreenName() != "FrontUI" || !screens->IsPopupQueueEmpty()) return;
    screens->PushPopup(WATCH_VIDEO_POPUP);
}

void FreeViewBox::SetShown(bool shown) {
    isShow = shown;
    if (box) box->gameObject().SetActive(shown);
}

} // namespace lanebound

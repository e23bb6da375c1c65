/*
 * Turns a click on the object's button into one call, or a close followed by a second call, on the
 * screen controller. Awake subscribes Send to the button, and changeType and target, both set as
 * data, decide what Send asks for.
 */
#include "ui/UIChangeScreenButton.h"

#include "game/Game.h"
#include "ui/UIScreenController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"

namespace lanebound {

void UIChangeScreenButton::Awake() {
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) {
        _handle = button->OnClick.Subscribe([this](engine::UIButton&) { Send(); });
    }
}

void UIChangeScreenButton::OnDestroy() {
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) button->OnClick.Unsubscribe(&_handle);
}

void UIChangeScreenButton::Send() {
    const bool needsTarget =
        changeType == ChangeType::PushScreen || changeType == ChangeType::SwitchScreen || changeType == ChangeType::QueuePopup;
    if (needsTarget && target.empty()) engine::Log::Warning(gameObject().Name() + " tried to send an empty Change Screen message");
    // The flag is set for any change type that names the pause screen, and before the controller
    // is looked up.
    if (target == "PauseUI") {
        if (Game* game = Game::Instance()) game->wasButtonClicked = true;
    }
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    switch (changeType) {
    case ChangeType::PushScreen: screens->PushScreen(target); break;
    case ChangeType::SwitchScreen: screens->SwitchScreen(target); break;
    case ChangeType::ClosePopupSwitchScreen:
        screens->ClosePopup();
        screens->SwitchScreen(target);
        break;
    case ChangeType::BackToPrevious: break; // no one takes this message
    case ChangeType::QueuePopup: screens->QueuePopup(target); break;
    case ChangeType::ClosePopup: screens->ClosePopup(); break;
    case ChangeType::PushPopup: screens->PushPopup(target); break;
    case ChangeType::CloseAndPushPopup:
        // Closing first can bring up a popup that was waiting; target is then pushed in front of
        // it and gets that popup as its parent.
        screens->ClosePopup();
        screens->PushPopup(target);
        break;
    }
}

} // namespace lanebound

// Show, hide and the shared screen helpers.
#include "ui/UIBaseScreen.h"

#include "game/Game.h"
#include "game/GameStats.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"

namespace lanebound {

void UIBaseScreen::Hide() {
    gameObject().SetActive(false);
    _isActive = false;
}

void UIBaseScreen::Show() {
    gameObject().SetActive(true);
    _isActive = true;
}

void UIBaseScreen::OnButtonClick(engine::UIButton* button, std::function<void()> action) {
    if (!button) return;
    ButtonHook hook;
    hook.button.Reset(button);
    hook.handle = button->OnClick.Subscribe([action = std::move(action)](engine::UIButton&) { action(); });
    _buttonHooks.push_back(hook);
}

void UIBaseScreen::OnDestroy() {
    for (ButtonHook& hook : _buttonHooks) {
        if (engine::UIButton* button = hook.button.Get()) button->OnClick.Unsubscribe(&hook.handle);
    }
    _buttonHooks.clear();
}

GameStats* UIBaseScreen::RunStats() {
    if (Game* game = Game::Instance(); game && game->stats) return game->stats;
    return GameStats::Instance();
}

} // namespace lanebound

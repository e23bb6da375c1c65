/*
 * Slides offer buttons in and out and spends the stock behind the one pressed. The game raises a
 * ready flag, Update takes it down and calls ShowOffers, and the spring in Update then moves each
 * active button towards its place or away from it. Showing and hiding mostly set flags: a hidden
 * offer stops taking presses at once, but its button is switched off only when it has slid out.
 * Buttons, types, amounts, positions and flags share one index.
 */
#include "ui/SlideinPowerupHelper.h"

#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameStats.h"
#include "missions/TasksManager.h"
#include "profile/GameDataInfo.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <cmath>

namespace lanebound {

void SlideinPowerupHelper::Awake() {
    _onPositions.clear();
    _offered.assign(offerButtons.size(), false);
    for (std::size_t i = 0; i < offerButtons.size(); ++i) {
        engine::UIButton* button = offerButtons[i];
        // A missing button still takes a slot, otherwise the positions after it would belong to
        // the wrong buttons.
        _onPositions.push_back(button ? button->transform().LocalPosition() : glm::vec3(0.0f));
        if (!button) continue;
        button->OnClick.Subscribe([this, i](engine::UIButton&) { SlideinPowerupClicked(i); });
        // The place from the layout is remembered first, then the button is moved out to wait
        // there switched off.
        button->transform().SetLocalPosition(_onPositions[i] + glm::vec3(offDistance, 0.0f, 0.0f));
        button->gameObject().SetActive(false);
    }
    if (UIScreenController* screens = UIScreenController::Instance()) {
        // The save-me offer and the game over take the offers away.
        _screenHandle = screens->OnChangedScreen.Subscribe([this](const std::string& name) {
            if (name == "SaveMePopup" || name == "EndlessGameoverUI") HideAll();
        });
    }
}

void SlideinPowerupHelper::OnDestroy() {
    // The handler captures this component, so it must not stay subscribed after the component is
    // gone.
    if (UIScreenController* screens = UIScreenController::Instance()) screens->OnChangedScreen.Unsubscribe(&_screenHandle);
}

void SlideinPowerupHelper::ShowOffers() {
    const GameDataInfo& profile = GameDataInfo::Instance();
    bool any = false;
    // Stops at the shorter list, so a button without a type is not offered.
    for (std::size_t i = 0; i < offerButtons.size() && i < types.size(); ++i) {
        const int held = profile.GetUpgradeAmount(types[i]);
        _offered[i] = offerButtons[i] && held > 0;
        if (!_offered[i]) continue;
        any = true;
        offerButtons[i]->gameObject().SetActive(true);
        offerButtons[i]->interactable = true;
        if (i < amountLabels.size() && amountLabels[i]) amountLabels[i]->text = "x" + std::to_string(held);
    }
    // With nothing in stock there is no deadline, and -1 keeps Update from hiding anything.
    _hideAt = any ? engine::Time::GameTime() + SHOWN_SECONDS : -1.0f;
}

void SlideinPowerupHelper::Hide(std::size_t index) {
    if (index >= _offered.size()) return;
    _offered[index] = false;
    // The button stays active here, because Update moves only active buttons and still has to
    // slide it out.
    if (offerButtons[index]) offerButtons[index]->interactable = false;
}

void SlideinPowerupHelper::HideAll() {
    for (std::size_t i = 0; i < _offered.size(); ++i) Hide(i);
    _hideAt = -1.0f;
}

void SlideinPowerupHelper::Update() {
    Game* game = Game::Instance();
    if (game && game->isReadyForSlideinPowerups()) {
        // Lowered before the offers are shown, so one raised flag gives one set of offers instead
        // of a new deadline every frame.
        game->SetIsReadyForSlideinPowerups(false);
        ShowOffers();
    }
    // The deadline runs on game time, while the slide below uses unscaled time.
    if (_hideAt >= 0.0f && engine::Time::GameTime() >= _hideAt) HideAll();
    // Each button springs towards its place, or off to the right, and is switched off once there.
    const float pull = 1.0f - std::exp(-SPRING * engine::Time::UnscaledDeltaTime());
    for (std::size_t i = 0; i < offerButtons.size() && i < _onPositions.size(); ++i) {
        engine::UIButton* button = offerButtons[i];
        if (!button || !button->gameObject().ActiveSelf()) continue;
        const glm::vec3 target = _offered[i] ? _onPositions[i] : _onPositions[i] + glm::vec3(offDistance, 0.0f, 0.0f);
        glm::vec3 at = button->transform().LocalPosition();
        // With SPRING at 10 and a frame of 1/60 s the pull is about 0.15, so a gap of 700 shrinks
        // by about 107 in that frame. Taking the pull from the frame time keeps the pace alike at
        // other frame rates.
        at += (target - at) * pull;
        // The spring only closes part of the gap each frame, so within 1 unit it is put on its
        // target and switched off.
        if (!_offered[i] && std::abs(at.x - target.x) < 1.0f) {
            button->transform().SetLocalPosition(target);
            button->gameObject().SetActive(false);
            continue;
        }
        button->transform().SetLocalPosition(at);
    }
}

void SlideinPowerupHelper::SlideinPowerupClicked(std::size_t index) {
    Game* game = Game::Instance();
    if (!game || game->isPaused() || !IsOffered(index) || index >= types.size()) return;
    GameDataInfo& profile = GameDataInfo::Instance();
    // The stock is read again, as the amount on the label dates from when the offers were shown.
    if (profile.GetUpgradeAmount(types[index]) < 1) return;
    if (types[index] == PropType::scorebooster) {
        if (game->stats) game->stats->SetScoreBoosterActivated(true);
        TasksManager::Instance().PlayerDidThis(TaskTarget::ScoreBooster, 1);
        OnScoreBoostActivated.Invoke();
        // Only this offer goes; a head start on offer stays until the deadline.
        Hide(index);
        profile.UseUpgrade(PropType::scorebooster);
    } else if (types[index] == PropType::headsprint) {
        EndlessManager* endless = game->EndlessManager();
        // Leaves before anything is hidden or used up, so the offer and the stock stay as they
        // were.
        if (!endless) return;
        // The flight takes the rest of the offers away.
        HideAll();
        endless->Megaheadstart();
        TasksManager::Instance().PlayerDidThis(TaskTarget::Headstart, 1);
        profile.UseUpgrade(PropType::headsprint);
    }
}

} // namespace lanebound

#include "ui/UIScreenController.h"

#include "engine/scene/InstanceCache.h"

#include <algorithm>

namespace lanebound {

UIScreenController* UIScreenController::Instance() {
    static engine::InstanceCache<UIScreenController> cache;
    return cache.Get();
}

void UIScreenController::PushScreen(const std::string& name) {
    // A screen already on the stack comes back to the top instead of stacking twice.
    std::erase(_screenStack, name);
    _screenStack.push_back(name);
}

void UIScreenController::PushPopup(const std::string& name) { _popupQueue.insert(_popupQueue.begin(), name); }

void UIScreenController::ClosePopup() {
    if (!_popupQueue.empty()) _popupQueue.erase(_popupQueue.begin());
}

std::string UIScreenController::GetTopScreenName() const { return _screenStack.empty() ? std::string() : _screenStack.back(); }

std::string UIScreenController::GetCurrentPopupName() const {
    return _popupQueue.empty() ? std::string() : _popupQueue.front();
}

void UIScreenController::ShowUnlockAnimationForCharacter(Characters::CharacterType type, int themeIndex) {
    UnlockCelebration celebration;
    celebration.character = type;
    celebration.themeIndex = themeIndex;
    _celebrations.push_back(celebration);
    QueueChest();
}

void UIScreenController::ShowUnlockAnimationForHelmet(Helmets::HelmType type, Helmet::HelmAbility ability) {
    UnlockCelebration celebration;
    celebration.isHelmet = true;
    celebration.helmet = type;
    celebration.ability = ability;
    _celebrations.push_back(celebration);
    QueueChest();
}

void UIScreenController::QueueChest() {
    if (GetCurrentPopupName() == "CelebrationPopup") return;
    if (_popupQueue.empty()) {
        QueuePopup("CelebrationPopup");
    } else {
        PushPopup("CelebrationPopup");
    }
}

} // namespace lanebound

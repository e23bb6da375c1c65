#include "ui/FreeRewardManager.h"

#include "platform/FindOrCreateSingleton.h"
#include "profile/GameDataInfo.h"
#include "ui/UIScreenController.h"

#include "engine/core/Log.h"

namespace lanebound {

FreeRewardManager* FreeRewardManager::Instance() {
    static engine::InstanceCache<FreeRewardManager> cache;
    return FindOrCreateSingleton(cache, "FreeRewardManager", true);
}

void FreeRewardManager::SetFreeRewardType(FreeRewardType type, int amount, bool showAd, bool useCloseBtn,
                                          std::function<void()> getCallback, std::function<void()> closeCallback) {
    _current = FreeRewardPopupData{type, amount, showAd, useCloseBtn, std::move(getCallback), std::move(closeCallback)};
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup("GetFreeRewardPopup");
}

bool FreeRewardManager::Collect() {
    if (!_current) return false;
    FreeRewardPopupData data = std::move(*_current);
    _current.reset();
    GameDataInfo& profile = GameDataInfo::Instance();
    switch (data.type) {
    case FreeRewardType::coins:
    case FreeRewardType::viewcoins:
        profile.AddCoins(data.num);
        break;
    case FreeRewardType::keys:
    case FreeRewardType::viewkeys:
        profile.AddKeys(data.num);
        break;
    default:
        engine::Log::Warning("Free reward kind " + std::to_string(static_cast<int>(data.type)) + " cannot be collected yet.");
        return false;
    }
    if (data.getCallback) data.getCallback();
    return true;
}

} // namespace lanebound

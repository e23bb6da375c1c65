/*
 * Holds at most one pending gift and settles it once, either by Collect, which credits the
 * profile, or by Close, which credits nothing. A request stores the gift and opens the popup; both
 * ways out empty the slot before running the matching callback, so a callback may request the next
 * gift.
 */
#include "ui/FreeRewardManager.h"

#include "platform/FindOrCreateSingleton.h"
#include "profile/EconomyLedger.h"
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
    // A source left over from the request being replaced must not label this gift. Callers that
    // want their own label set it after this call.
    ledgerSource.clear();
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup("GetFreeRewardPopup");
}

bool FreeRewardManager::Collect() {
    if (!_current) return false;
    // The gift is moved out and the slot emptied before anything is credited, so a second Collect
    // finds nothing and cannot pay twice.
    FreeRewardPopupData data = std::move(*_current);
    _current.reset();
    GameDataInfo& profile = GameDataInfo::Instance();
    {
        // The booking source lasts to the end of this block and is gone before the get callback
        // runs.
        EconomyLedger::Source source(ledgerSource.empty() ? "gift" : ledgerSource);
        switch (data.type) {
        case FreeRewardType::coins:
        case FreeRewardType::viewcoins: profile.AddCoins(data.num); break;
        case FreeRewardType::keys:
        case FreeRewardType::viewkeys: profile.AddKeys(data.num); break;
        case FreeRewardType::characterToken:
            profile.SetAmountOfFragments(SaturatingAdd(profile.amountOfFragments(), data.num));
            break;
        case FreeRewardType::headsprint: profile.IncreaseUpgradeAmount(PropType::headsprint, data.num); break;
        case FreeRewardType::scorebooster: profile.IncreaseUpgradeAmount(PropType::scorebooster, data.num); break;
        case FreeRewardType::cm: profile.IncreaseAttributeTokensAmount(AttributeType::CM, data.num); break;
        case FreeRewardType::ds: profile.IncreaseAttributeTokensAmount(AttributeType::DM, data.num); break;
        case FreeRewardType::dc: profile.IncreaseAttributeTokensAmount(AttributeType::DC, data.num); break;
        case FreeRewardType::fp: profile.IncreaseAttributeTokensAmount(AttributeType::FP, data.num); break;
        // Shown only: the doubled coins are paid by the game-over screen, and a gift without a
        // kind credits nothing.
        case FreeRewardType::doublecoins:
        case FreeRewardType::notset: break;
        }
    }
    // Cleared before the callback, since a callback that requests another gift may set a new
    // source, which clearing later would erase.
    ledgerSource.clear();
    if (data.getCallback) data.getCallback();
    // The gift and what its callback recorded reach the disk together.
    profile.SaveIfDirty();
    return true;
}

bool FreeRewardManager::Close() {
    if (!_current) return false;
    // The callback is taken out first because reset destroys the stored gift along with it.
    std::function<void()> closed = std::move(_current->closeCallback);
    _current.reset();
    ledgerSource.clear();
    if (closed) closed();
    return true;
}

} // namespace lanebound

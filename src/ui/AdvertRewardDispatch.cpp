// The rewards of the reward ids a finished video reports back to the game.
#include "ui/AdvertRewardDispatch.h"

#include "game/Game.h"
#include "game/Revive.h"
#include "missions/TasksManager.h"
#include "platform/WatchFreeViewSystem.h"
#include "platform/ZorvelSdk.h"
#include "powerups/Helmet.h"
#include "profile/GameDataInfo.h"
#include "ui/CharacterScreen.h"
#include "ui/ChestScreen.h"
#include "ui/FreeRewardManager.h"
#include "ui/NotEnoughPopup.h"
#include "ui/SaveMeButton.h"
#include "ui/UIConfiguration.h"
#include "ui/UIScreenController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace lanebound {

namespace {
// The cool-down slots of the free-video buttons that a collected gift starts.
constexpr int FREE_KEYS_SLOT = 1;
constexpr int FREE_COINS_SLOT = 2;

// A gift of a free-video button, without advert or close button; collecting it starts the
// button's cool-down.
void OfferButtonGift(FreeRewardManager* gifts, FreeRewardType type, int amount, int slot) {
    if (!gifts) return;
    gifts->SetFreeRewardType(
        type, amount, false, false, [slot] { WatchFreeViewSystem::Instance().SetFreeTime(slot); }, nullptr);
}
} // namespace

engine::Routine AdvertRewardDispatch::DispatchLater(int rewardId) {
    _id = rewardId;
    return DispatchPendingAfterDelay();
}

engine::Routine AdvertRewardDispatch::DispatchPendingAfterDelay() {
    co_await engine::WaitForSeconds(DELAY);
    const int rewardId = _id;
    _id = -1;
    Dispatch(rewardId);
}

void AdvertRewardDispatch::Dispatch(int rewardId) {
    FreeRewardManager* gifts = FreeRewardManager::Instance();
    UIScreenController* screens = UIScreenController::Instance();
    switch (rewardId) {
    case ZorvelSdk::REWARD_FREE_VIDEO: {
        const bool coins = engine::Random::Shared().Value() < 0.5f;
        if (gifts) {
            gifts->SetFreeRewardType(coins ? FreeRewardType::viewcoins : FreeRewardType::viewkeys,
                                     coins ? UIConfiguration::FreeViewCoinReward()
                                           : UIConfiguration::FreeViewKeyReward(),
                                     false, false, nullptr, nullptr);
        }
        break;
    }
    case ZorvelSdk::REWARD_FREE_KEYS:
        OfferButtonGift(gifts, FreeRewardType::viewkeys, UIConfiguration::FreeViewKeyReward(),
                        FREE_KEYS_SLOT);
        break;
    case ZorvelSdk::REWARD_FREE_COINS:
        OfferButtonGift(gifts, FreeRewardType::viewcoins, UIConfiguration::FreeViewCoinReward(),
                        FREE_COINS_SLOT);
        break;
    case ZorvelSdk::REWARD_REVIVE: {
        // Only a run that can really be revived closes the save-me offer; otherwise it stays up and
        // runs out as usual.
        Revive* revive = Revive::Instance();
        if (!revive || !revive->CanRevive()) {
            engine::Log::Warning("Revive by video: there is no run to revive.");
            break;
        }
        SaveMeButton::ReviveGameSuc();
        break;
    }
    case ZorvelSdk::REWARD_HELMET:
        if (Helmets::helmetOrder.size() < 2) {
            engine::Log::Warning("Helmet video: the helmet order has no second helmet.");
            break;
        }
        GameDataInfo::Instance().UnlockHelmet(Helmets::helmetOrder[1]);
        if (screens)
            screens->ShowUnlockAnimationForHelmet(Helmets::helmetOrder[1], HelmAbility::None);
        break;
    case ZorvelSdk::REWARD_CHARACTER:
        RewardCharacterVideo();
        break;
    case ZorvelSdk::REWARD_CHEST_SPEED_UP:
        ChestScreen::OpenCopperAfterVideo();
        break;
    case ZorvelSdk::REWARD_NOT_ENOUGH:
        NotEnoughPopup::GrantFreeReward();
        break;
    case ZorvelSdk::REWARD_ATTRIBUTE:
        CharacterScreen::UpgradeAfterVideo();
        break;
    default:
        // The other ids are paid by the screens that asked for their video.
        break;
    }
}

// The sixth watched video earns the advert character; the ones before only count.
void AdvertRewardDispatch::RewardCharacterVideo() {
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.WatchvideoForCharacter += 1;
    if (profile.WatchvideoForCharacter <= 5) {
        Game::OnFreeViewShowForCharacter.Invoke();
        return;
    }
    if (Characters::characterOrder.size() < 2) {
        engine::Log::Warning("Character video: the character order has no second character.");
        return;
    }
    const Characters::CharacterType earned = Characters::characterOrder[1];
    profile.CollectCharacterPrice(earned, 6);
    TasksManager::Instance().PlayerDidThis(TaskTarget::HaveCharacters, 1);
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->ShowUnlockAnimationForCharacter(earned, 0);
}

} // namespace lanebound

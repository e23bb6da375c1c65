// What each reward id pays when its video has finished: the gifts through the free-reward popup
// and their buttons' cool-downs, the advert helmet, the ids other screens pay, and the delay.
#include "ui/AdvertRewardDispatch.h"

#include "platform/WatchFreeViewSystem.h"
#include "platform/ZorvelSdk.h"
#include "profile/GameDataInfo.h"
#include "ui/FreeRewardManager.h"
#include "ui/UIConfiguration.h"
#include "ui/UIScreenController.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempDataDir.h"

#include <set>

namespace lanebound {
namespace {

// Owns the delayed payout, as the game controller does.
struct RoutineOwner : engine::Component {};

// One "Flow" object carries the screen controller and the component that runs delayed payouts. The
// dispatcher is a plain member, so each test begins with no reward pending from another.
class AdvertRewardDispatchTest : public testing_support::TempDataDir, public testing_support::EngineFixture {
protected:
    AdvertRewardDispatchTest() {
        GameDataInfo::ReplaceWithFresh();
        world().BeginBuild();
        auto& flow = world().CreateGameObject("Flow");
        screens = &flow.AddComponent<UIScreenController>();
        owner = &flow.AddComponent<RoutineOwner>();
        world().EndBuild();
        WatchFreeViewSystem::Instance().Load();
        // The helmet order is static and one test overwrites it. The destructor puts it back even
        // when an ASSERT ends that test early, so later tests see the full order.
        savedHelmetOrder = Helmets::helmetOrder;
    }
    ~AdvertRewardDispatchTest() override { Helmets::helmetOrder = savedHelmetOrder; }

    FreeRewardManager& gifts() { return *FreeRewardManager::Instance(); }

    AdvertRewardDispatch dispatch;
    UIScreenController* screens = nullptr;
    RoutineOwner* owner = nullptr;
    std::vector<Helmets::HelmType> savedHelmetOrder;
};

TEST_F(AdvertRewardDispatchTest, ButtonGiftsShowThePopupAndCollectingStartsTheirButtonsCoolDown) {
    // The slot is the cool-down index of the button that offers the gift: 1 for keys, 2 for coins.
    struct Case {
        int rewardId;
        FreeRewardType type;
        int amount;
        int slot;
    };
    const Case cases[] = {
        {ZorvelSdk::REWARD_FREE_KEYS, FreeRewardType::viewkeys, UIConfiguration::FreeViewKeyReward(), 1},
        {ZorvelSdk::REWARD_FREE_COINS, FreeRewardType::viewcoins, UIConfiguration::FreeViewCoinReward(), 2},
    };
    GameDataInfo& profile = GameDataInfo::Instance();
    for (const Case& c : cases) {
        // Both balances are read before the dispatch, so a payment made too early, when the gift
        // is only offered, would not go unnoticed in a later baseline.
        const int coins = profile.amountOfCoins(), keys = profile.amountOfKeys();
        dispatch.Dispatch(c.rewardId);
        ASSERT_TRUE(gifts().Current().has_value()) << c.rewardId;
        EXPECT_EQ(gifts().Current()->type, c.type);
        EXPECT_EQ(gifts().Current()->num, c.amount);
        EXPECT_FALSE(gifts().Current()->showAd);
        EXPECT_FALSE(gifts().Current()->useCloseBtn);
        EXPECT_EQ(screens->GetCurrentPopupName(), "GetFreeRewardPopup");
        // The cool-down starts when the gift is collected, not when it is offered.
        EXPECT_TRUE(WatchFreeViewSystem::Instance().IsCoolingDownOver(c.slot));
        ASSERT_TRUE(gifts().Collect());
        EXPECT_FALSE(WatchFreeViewSystem::Instance().IsCoolingDownOver(c.slot));
        // Adds the changes of both currencies, so one line serves both cases: a keys gift gives 0
        // coins plus the amount in keys. The sum alone cannot tell which currency moved.
        EXPECT_EQ(profile.amountOfCoins() - coins + profile.amountOfKeys() - keys, c.amount);
        // Clears the popup before the next case, whose check of the popup name could otherwise be
        // met by this one.
        screens->ClosePopup();
    }
    // Neither case uses slot 0, so its cool-down must not have been started by the other two.
    EXPECT_TRUE(WatchFreeViewSystem::Instance().IsCoolingDownOver(0));
}

TEST_F(AdvertRewardDispatchTest, TheFreeVideoGiftIsCoinsOrKeysWithNoCallbacks) {
    // A fixed seed makes the sequence of picks the same on every run.
    engine::Random::Shared().Seed(7);
    std::set<FreeRewardType> seen;
    // One dispatch can show only one kind, so it is repeated until both have had ample chance to
    // appear. Nothing is collected between rounds, so the current gift has to follow the latest
    // dispatch for both to be seen.
    for (int i = 0; i < 40; ++i) {
        dispatch.Dispatch(ZorvelSdk::REWARD_FREE_VIDEO);
        const FreeRewardManager::FreeRewardPopupData& gift = *gifts().Current();
        seen.insert(gift.type);
        EXPECT_EQ(gift.num, gift.type == FreeRewardType::viewcoins ? UIConfiguration::FreeViewCoinReward()
                                                                   : UIConfiguration::FreeViewKeyReward());
        EXPECT_FALSE(gift.getCallback);
        EXPECT_FALSE(gift.closeCallback);
    }
    // Comparing whole sets also rules out a third kind of gift.
    EXPECT_EQ(seen, (std::set<FreeRewardType>{FreeRewardType::viewcoins, FreeRewardType::viewkeys}));
}

TEST_F(AdvertRewardDispatchTest, TheHelmetVideoUnlocksTheSecondHelmetOfTheOrder) {
    using HelmType = Helmets::HelmType;
    // Titan stands at index 1 with another helmet behind it, which shows that the position decides
    // and that one video unlocks one helmet.
    Helmets::helmetOrder = {HelmType::normal, HelmType::titan, HelmType::frost};
    dispatch.Dispatch(ZorvelSdk::REWARD_HELMET);
    GameDataInfo& profile = GameDataInfo::Instance();
    EXPECT_TRUE(profile.IsHelmetUnlocked(HelmType::titan));
    EXPECT_FALSE(profile.IsHelmetUnlocked(HelmType::frost));
    // Must hold before the entry at index 0 is read.
    ASSERT_EQ(screens->QueuedCelebrations().size(), 1u);
    EXPECT_TRUE(screens->QueuedCelebrations()[0].isHelmet);
    EXPECT_EQ(screens->QueuedCelebrations()[0].helmet, HelmType::titan);
    EXPECT_EQ(screens->QueuedCelebrations()[0].ability, HelmAbility::None);

    // An order without a second helmet: logged, nothing unlocked or shown.
    Helmets::helmetOrder = {HelmType::normal};
    // Created after the first dispatch, so the warning can only come from the second.
    engine::LogCapture log;
    // Comparing the encoded profile catches a change to anything it stores, not just to the
    // helmets.
    const std::vector<std::uint8_t> before = profile.EncodePayload();
    dispatch.Dispatch(ZorvelSdk::REWARD_HELMET);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Helmet video: the helmet order has no second helmet."));
    EXPECT_EQ(profile.EncodePayload(), before);
    // The one celebration left is titan's from the first video.
    EXPECT_EQ(screens->QueuedCelebrations().size(), 1u);
}

TEST_F(AdvertRewardDispatchTest, IdsPaidByTheirOwnScreensAndUnknownIdsPayNothingHere) {
    // The chest, not-enough and attribute videos are paid here too (the economy screens' tests).
    const int ids[] = {ZorvelSdk::REWARD_RACE_DOUBLING, ZorvelSdk::REWARD_ENDLESS_DOUBLING, 11, -1};
    // One comparison covers all four ids, so a failure tells that some id changed the profile but
    // not which.
    const std::vector<std::uint8_t> before = GameDataInfo::Instance().EncodePayload();
    for (int id : ids)
        dispatch.Dispatch(id);
    EXPECT_EQ(GameDataInfo::Instance().EncodePayload(), before);
    EXPECT_FALSE(gifts().Current().has_value());
    EXPECT_EQ(screens->GetCurrentPopupName(), "");
    EXPECT_TRUE(screens->QueuedCelebrations().empty());
}

TEST_F(AdvertRewardDispatchTest, PaysOnceATenthOfASecondLaterAndALaterVideoWithinTheDelayReplacesTheReward) {
    GameDataInfo& profile = GameDataInfo::Instance();
    // The payout is a routine run by the owner, so the test has to let frames pass before the
    // reward appears.
    owner->StartRoutine(dispatch.DispatchLater(ZorvelSdk::REWARD_FREE_KEYS));
    Frames(5); // 5/60 s
    EXPECT_EQ(dispatch.PendingId(), ZorvelSdk::REWARD_FREE_KEYS);
    EXPECT_FALSE(gifts().Current().has_value());
    // Seven frames in all are about 0.117 s, past the tenth of a second; the first five were only
    // about 0.083 s.
    Frames(2);
    // The value -1 stands for no reward waiting, so the payout has to clear the id it took.
    EXPECT_EQ(dispatch.PendingId(), -1);
    ASSERT_TRUE(gifts().Current().has_value());
    EXPECT_EQ(gifts().Current()->type, FreeRewardType::viewkeys);

    // Two character videos reported together count once: the first payout takes the id, the second finds
    // none.
    owner->StartRoutine(dispatch.DispatchLater(ZorvelSdk::REWARD_CHARACTER));
    // Starts while the first is still waiting. The dispatcher holds a single pending id, not a
    // queue, so both routines share it.
    owner->StartRoutine(dispatch.DispatchLater(ZorvelSdk::REWARD_CHARACTER));
    // Ten frames are about 0.167 s, enough for both delays to run out, so a second payout would
    // show in the count below.
    Frames(10);
    EXPECT_EQ(profile.WatchvideoForCharacter, 1);
    EXPECT_EQ(dispatch.PendingId(), -1);
}

} // namespace
} // namespace lanebound

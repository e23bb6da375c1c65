// The SDK bridge and its listener, answered by the advert simulator on the null backends.
#include "platform/AdvertSimulator.h"
#include "platform/ZorvelSdk.h"
#include "platform/ZorvelSdkListener.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDataDir.h"

#include <string>
#include <tuple>
#include <vector>

namespace lanebound {
namespace {

using Type = ZorvelSdk::AdEventType;

// The data folder comes first among the bases, so it exists before the engine is built on it.
class ZorvelSdkTest : public testing_support::TempDataDir, public testing_support::EngineFixture {
protected:
    // Makes the listener (which binds the simulator) and records its events.
    ZorvelSdkListener& Listen() {
        ZorvelSdkListener& listener = *ZorvelSdkListener::Instance();
        // Keeps the type and the id and drops the text. Events sent before Listen is called are
        // not recorded.
        listener.OnAdEvent.Subscribe([this](Type type, int id, const std::string&) { events.emplace_back(type, id); });
        return listener;
    }
    ZorvelSdk& sdk() { return ZorvelSdk::Instance(); }

    std::vector<std::tuple<Type, int>> events;
};

TEST_F(ZorvelSdkTest, WithoutAHostRequestsAreLoggedAndGoNowhere) {
    // Listen is not called here, since it would bind the simulator again.
    sdk().Bind(nullptr);
    engine::LogCapture log;
    sdk().ShowAd();
    sdk().ShowRewardAd(3);
    EXPECT_FALSE(sdk().HasRewardAd());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "jo is  null!"));
    // The id is kept even though the request reached no host.
    EXPECT_EQ(sdk().RewardCurID, 3);
}

TEST_F(ZorvelSdkTest, AVideoIsReportedLoadedAfterTheFirstAskAndPlaysOnce) {
    Listen();
    ASSERT_NE(dynamic_cast<AdvertSimulator*>(sdk().Host()), nullptr);
    // Asked before the host preloaded: not yet, but the host is asked for one.
    EXPECT_FALSE(sdk().HasRewardAd());
    // The same question gets another answer because the first one had a side effect: it made the
    // simulator load a video.
    EXPECT_TRUE(sdk().HasRewardAd());
    // Drops what the loading reported, so only the events of the show are compared.
    events.clear();
    sdk().ShowRewardAd(2);
    // Headless, the simulator answers at once: watched, and the next video is ready.
    EXPECT_EQ(events, (std::vector<std::tuple<Type, int>>{{Type::RewardAdShowFinished, 2}, {Type::RewardAdLoaded, 2}}));
    // The next video was loaded as part of the show, so this time no first ask is wasted.
    EXPECT_TRUE(sdk().HasRewardAd());
}

TEST_F(ZorvelSdkTest, TheNoVideoSettingMakesTheHostRefuse) {
    // Stored before Listen binds the simulator, so the refusal holds from the first ask on.
    world().Get<engine::SettingsStore>().SetInt(AdvertSimulator::NO_VIDEO_SETTING, 1);
    Listen();
    Frames(2);
    EXPECT_FALSE(sdk().HasRewardAd());
    // Asked twice on purpose: with videos allowed, the second ask would be true.
    EXPECT_FALSE(sdk().HasRewardAd());
    sdk().ShowRewardAd(3);
    // The refusal is silent, with no event for the game to wait for.
    EXPECT_TRUE(events.empty());
    // Interstitials still show.
    sdk().ShowAd();
    EXPECT_EQ(events, (std::vector<std::tuple<Type, int>>{{Type::AdClosed, 0}}));
}

TEST_F(ZorvelSdkTest, TheListenerTurnsHostTextsIntoEvents) {
    ZorvelSdkListener& listener = Listen();
    EXPECT_TRUE(listener.analyticsEnabled);
    EXPECT_EQ(listener.analyticsUserId.size(), 36u);
    // The host's text carries no id, so the listener takes it from here for the reward event; the
    // two other events report 0.
    sdk().RewardCurID = 7;
    engine::LogCapture log;
    // The unknown text stands between known ones to show that it adds no event and does not stop
    // the next: four texts, three events.
    for (const char* text : {"AdLoaded", "RewardAdShowFinished", "Nonsense", "AdClosed"}) listener.AdCallBack(text);
    EXPECT_EQ(events, (std::vector<std::tuple<Type, int>>{
                          {Type::AdLoaded, 0}, {Type::RewardAdShowFinished, 7}, {Type::AdClosed, 0}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "newsdk Call Back=====Nonsense"));
}

TEST_F(ZorvelSdkTest, NamedCallsReachTheHost) {
    Listen();
    auto* host = dynamic_cast<AdvertSimulator*>(sdk().Host());
    ASSERT_NE(host, nullptr);
    // Forgets the calls made while the listener was being set up.
    host->calls.clear();
    sdk().ShowBanner();
    sdk().CloseBanner();
    sdk().HideSplash();
    sdk().ShowAd("menu");
    sdk().Rate();
    // The host has its own names for some calls, such as HideBanner for CloseBanner, and the
    // "menu" given to ShowAd does not show up in the recorded call.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"ShowBanner", "HideBanner", "stopSplash", "ShowInterAD",
                                                     "OpenUrl " + sdk().storeUrl}));
}

} // namespace
} // namespace lanebound

// The advert simulator's two faces: the overlay that plays for a while in real time, and the
// answer at once of a headless run.
#include "platform/AdvertSimulator.h"
#include "platform/ZorvelSdk.h"
#include "platform/ZorvelSdkListener.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "support/EngineFixture.h"
#include "support/TempDataDir.h"

#include <string>
#include <vector>

namespace lanebound {
namespace {

class AdvertSimulatorTest : public testing_support::TempDataDir, public testing_support::EngineFixture {
protected:
    AdvertSimulatorTest() {
        listener = ZorvelSdkListener::Instance();
        listener->OnAdEvent.Subscribe(
            [this](ZorvelSdk::AdEventType type, int, const std::string&) { events.push_back(type); });
        simulator = dynamic_cast<AdvertSimulator*>(ZorvelSdk::Instance().Host());
    }

    ZorvelSdkListener* listener = nullptr;
    AdvertSimulator* simulator = nullptr;
    std::vector<ZorvelSdk::AdEventType> events;
};

TEST_F(AdvertSimulatorTest, HeadlessItAnswersAtOnce) {
    ASSERT_NE(simulator, nullptr);
    EXPECT_FALSE(simulator->ShowsOverlay());
    ZorvelSdk::Instance().ShowAd();
    EXPECT_EQ(events, std::vector<ZorvelSdk::AdEventType>{ZorvelSdk::AdEventType::AdClosed});
    EXPECT_EQ(simulator->Overlay(), nullptr);
}

TEST_F(AdvertSimulatorTest, WithAnOverlayTheVideoPlaysInRealTimeThenPays) {
    ASSERT_NE(simulator, nullptr);
    simulator->mode = AdvertSimulator::Mode::WithOverlay;
    simulator->overlaySeconds = 0.5f;
    Frames(1);
    events.clear();
    // The game pauses under an advert; the advert's own clock is real time.
    engine::Time::SetTimeScale(0.0f);
    ZorvelSdk::Instance().ShowRewardAd(ZorvelSdk::REWARD_REVIVE);
    ASSERT_NE(simulator->Overlay(), nullptr);
    // A card over everything: its panel above every screen's, a shade that takes the taps, and
    // what plays in words.
    const auto* panel = simulator->Overlay()->GetComponent<engine::UIPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(panel->depth, 1000);
    const engine::Transform* title = simulator->Overlay()->transform().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<engine::UILabel>()->text, "Video playing…");
    EXPECT_TRUE(simulator->Overlay()->transform().Find("Shade")->gameObject().GetComponent<engine::UISprite>()->raycastTarget);
    // A second request while it plays is dropped.
    ZorvelSdk::Instance().ShowAd();
    Frames(27);
    EXPECT_TRUE(events.empty());
    Frames(5);
    EXPECT_EQ(events, (std::vector<ZorvelSdk::AdEventType>{ZorvelSdk::AdEventType::RewardAdShowFinished,
                                                           ZorvelSdk::AdEventType::RewardAdLoaded}));
    EXPECT_EQ(simulator->Overlay(), nullptr);
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace lanebound

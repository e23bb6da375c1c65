// The standings screen in the game's screens: reached from the main menu's button by its name,
// the cached list shown offline, the answers of a pull turned into results and notices, and the
// 120 s between pulls.
#include "ui/ScreenFlowScene.h"

#include "ranking/DateManager.h"
#include "ranking/RankCell.h"
#include "ranking/RankScreen.h"
#include "ranking/RankingTypes.h"
#include "ranking/TopRunData.h"
#include "ranking/TopRunManager.h"
#include "ranking/VekoCloud.h"
#include "ui/MainScreen.h"

#include "support/RankServer.h"

#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/storage/SettingsStore.h"

#include <thread>

namespace lanebound::ui_test {
namespace {

// Drives the standings screen through the game's screen stack and checks what it shows for the
// different outcomes of a list pull. The fixture first puts the shared date manager, ranking
// client and profile into a known state; the tests then open the screen by a tap in the main menu.
// Two tests need no server, one of them handing answers straight to the screen's listener. The
// third pulls from a RankServer on loopback and then shifts the screen's last pull time to get
// both sides of the interval.
class RankScreenTest : public ScreenFlowScene {
protected:
    RankScreenTest() {
        RegisterRankingTypes(engine::ComponentRegistry::Shared());
        DateManager::Reset();
        VekoCloud::Instance() = VekoCloud();
        // The own row comes first and appears again among the ranked rows. The screen takes the
        // first row for ownCell and the rest for Cells(), so Cells()[0] is Ann, Cells()[1] is Me
        // with 700, and Cells()[2] has no row.
        GameDataInfo::Instance().SetPendingTopRunList("Me,2,700,DE;Ann,1,900,FR;Me,2,700,DE");
    }
    // The client and the date manager are shared by the whole process, so they are reset here too
    // and the next test does not inherit a server address or a week.
    ~RankScreenTest() override {
        VekoCloud::Instance() = VekoCloud();
        DateManager::Reset();
    }
    RankScreen* Open() {
        screens->PushScreen("FrontUI");
        Frames(1);
        Tap(Screen<MainScreen>("FrontUI")->rankButton);
        return Screen<RankScreen>(RankScreen::SCREEN_NAME);
    }
};

TEST_F(RankScreenTest, OfflineTheMenuButtonShowsTheCachedList) {
    RankScreen* rank = Open();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(screens->GetTopScreenName(), "RankScreen");
    EXPECT_EQ(screens->GetCurrentPopupName(), "NoNetworkPopup");
    EXPECT_EQ(rank->result(), RankScreen::PullListResult::NetError);
    EXPECT_EQ(rank->lastMessage(), "Net Error");
    ASSERT_EQ(rank->Cells().size(), static_cast<std::size_t>(RankScreen::ROWS));
    EXPECT_EQ(rank->Cells()[0]->nameLabel->text, "Ann");
    EXPECT_EQ(rank->Cells()[0]->rankLabel->text, "1");
    EXPECT_EQ(rank->Cells()[1]->scoreLabel->text, "700");
    EXPECT_FALSE(rank->Cells()[2]->gameObject().ActiveSelf()) << "a cell without a row hides itself";
    EXPECT_EQ(rank->ownCell->rankLabel->text, "2");
    EXPECT_EQ(rank->timeLabel->text, "--:--:-- LEFT") << "no server time offline";
}

TEST_F(RankScreenTest, PullAnswersBecomeResultsNoticesAndTheCache) {
    RankScreen* rank = Open();
    ASSERT_NE(rank, nullptr);
    struct Case {
        std::optional<std::string> answer;
        RankScreen::PullListResult result;
        std::string message;
    };
    // An object with a status is a refusal whose msg becomes the notice: status 1 gives NoData,
    // status 0 gives ServerError. An empty array counts as broken data, just like text that is not
    // JSON, and nullopt stands for a request without an answer.
    const Case cases[] = {
        {std::nullopt, RankScreen::PullListResult::NetError, "Net Error"},
        {std::string(R"({"status":1,"msg":"nothing this week"})"), RankScreen::PullListResult::NoData, "nothing this week"},
        {std::string(R"({"status":0,"msg":"unknown application id"})"), RankScreen::PullListResult::ServerError,
         "unknown application id"},
        {std::string("[]"), RankScreen::PullListResult::DataError, "Data Error."},
        {std::string("<html>"), RankScreen::PullListResult::DataError, "Data Error."},
        {std::string(R"([{"r":-1,"s":1500,"i":"{\"nick\":\"Me\",\"c\":\"DE\"}"},)"
                     R"({"r":1,"s":9000,"i":"{\"nick\":\"Top\",\"c\":\"FR\"}"}])"),
         RankScreen::PullListResult::Success, "Get Successed."},
    };
    // The successful case has to stay last, because the checks after the loop look at the cache
    // and the cells it leaves behind.
    for (const Case& c : cases) {
        rank->PullListListener(c.answer);
        EXPECT_EQ(rank->result(), c.result) << c.message;
        EXPECT_EQ(rank->lastMessage(), c.message);
    }
    // The value of i is JSON inside a string, and nick and c come out of it: r -1, s 1500, nick Me
    // and c DE become "Me,-1,1500,DE".
    EXPECT_EQ(GameDataInfo::Instance().PendingTopRunList(), "Me,-1,1500,DE;Top,1,9000,FR");
    EXPECT_EQ(GameDataInfo::Instance().weeklyHighestScore(), 1500) << "raised to the player's own row";
    EXPECT_EQ(rank->ownCell->rankLabel->text, "100+");
    EXPECT_EQ(rank->Cells()[0]->bandIcon->spriteName, "icon_gold");
    EXPECT_EQ(rank->Cells()[0]->flag->spriteName, "FR@2x");
    // The list above has no row in the other two bands, so the icon choice is asked directly.
    EXPECT_EQ(RankCell::BandIcon(4), std::string("icon_silver"));
    EXPECT_EQ(RankCell::BandIcon(11), std::string("icon_bronze"));
}

TEST_F(RankScreenTest, ASuccessfulPullIsNotRepeatedWithin120Seconds) {
    testing_support::RankServer server;
    ASSERT_NE(server.Port(), 0) << server.Log();
    // Stored before Init runs, so that the manager starts with the test server's address in the
    // settings.
    world().Get<engine::SettingsStore>().SetString(VekoCloud::URL_KEY, server.Url());
    TopRunManager::Instance()->Init();
    RankScreen* rank = Open();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(screens->GetCurrentPopupName(), RankScreen::LOADING_POPUP);
    // The answers come over loopback: frames with a little wall time between them.
    for (int i = 0; i < 3000 && rank->result() != RankScreen::PullListResult::Success; ++i) {
        // 3000 rounds with 2 ms of sleep give the server at least 6 s before the assertion below
        // fails.
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(rank->result(), RankScreen::PullListResult::Success) << rank->lastMessage();
    EXPECT_NE(screens->GetCurrentPopupName(), RankScreen::LOADING_POPUP);
    EXPECT_NE(rank->timeLabel->text.find("  LEFT"), std::string::npos);

    // The age that pulls comes last, because it leaves a request and its loading popup behind.
    for (const auto& [age, pulls] : {std::pair{95.0, false}, std::pair{121.0, true}}) {
        screens->PushScreen("FrontUI");
        // Moving the stored time back replaces a wait of 95 or 121 s.
        rank->lastPullTime = engine::Time::RealTime() - age;
        screens->PushScreen(RankScreen::SCREEN_NAME);
        EXPECT_EQ(screens->GetCurrentPopupName() == RankScreen::LOADING_POPUP, pulls) << age << " s after the last pull";
    }
}

} // namespace
} // namespace lanebound::ui_test

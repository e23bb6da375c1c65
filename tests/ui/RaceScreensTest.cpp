// The race's screens: the clock, the place among three runners, the result rows' times, the lock
// popup's count and the countdown's pulse as numbers; and a race in the shipped game from the
// race button: locked at 5000 coins collected in runs, open at 5001, the search putting two
// ghost opponents on the track, the race display placing the player among them, and the result
// screen listing the three runners with the player's medal, the banked coins and each runner's
// character standing in its row.
#include "../game/LaunchFixture.h"
#include "game/Game.h"
#include "game/RaceManager.h"
#include "game/RacePlayer.h"
#include "presentation/MenuAvatar.h"
#include "profile/Characters.h"
#include "profile/GameDataInfo.h"
#include "ui/CountDownIngame.h"
#include "ui/MainScreen.h"
#include "ui/MatchIngameScreen.h"
#include "ui/RaceGameOverCell.h"
#include "ui/RaceGameOverScreen.h"
#include "ui/UIScreenController.h"
#include "ui/UnlockRacePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <functional>

namespace lanebound {
namespace {

TEST(RaceNumbers, ClockPlaceRowTimeAndCountdownPulse) {
    EXPECT_EQ(MatchIngameScreen::FormatClock(65500), "01:05:500");
    EXPECT_EQ(MatchIngameScreen::FormatClock(0), "00:00:000");
    EXPECT_EQ(MatchIngameScreen::FormatClock(3599999), "59:59:999");
    EXPECT_EQ(RaceGameOverCell::FormatTime(65042), "01:05:42");
    EXPECT_EQ(RaceGameOverCell::FormatTime(1005), "00:01:05");

    struct Case {
        float z, z1, z2;
        int rank;
    };
    for (const Case& c : {Case{10, 20, 30, 3}, Case{40, 20, 30, 1}, Case{25, 20, 30, 2}, Case{20, 20, 30, 2},
                          Case{30, 20, 30, 2}, Case{20, 20, 20, 2}}) {
        EXPECT_EQ(MatchIngameScreen::RankOf(c.z, c.z1, c.z2), c.rank) << c.z << " among " << c.z1 << ", " << c.z2;
    }
    // Between 1.5 and 2 times the base size, larger than the endless countdown's number.
    for (const float t : {3.0f, 2.99f, 2.5f, 2.01f, 0.2f}) {
        const float s = CountDownIngame::PulseScale(1.0f, t);
        EXPECT_GT(s, 1.5f - 1e-4f) << t;
        EXPECT_LE(s, 2.0f) << t;
    }
}

class RaceScreensTest : public LaunchFixture {
protected:
    void SetUp() override {
        Launch();
        UntilMenu();
        Frames(5);
    }
    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }
    static UIScreenController* Screens() { return UIScreenController::Instance(); }
    template <typename T>
    T* Shown(const char* name) {
        return dynamic_cast<T*>(Screens()->GetScreenFromCache(name));
    }
    void PressRace() {
        MainScreen* menu = Shown<MainScreen>("FrontUI");
        ASSERT_NE(menu, nullptr);
        menu->TapAthleticsStartOnClick();
        Frames(2);
    }
};

TEST_F(RaceScreensTest, TheRaceOpensAfter5000CoinsAndRunsAgainstTwoGhostsToItsResults) {
    GameDataInfo::Instance().SetCoinsCollectByRun(5000);
    PressRace();
    ASSERT_EQ(Screens()->GetCurrentPopupName(), "UnLockRacePopup");
    const UnlockRacePopup* lock = Shown<UnlockRacePopup>("UnLockRacePopup");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->decribeLbl->text, "Collect 0 more coins");
    EXPECT_EQ(lock->Describe(1200), "Collect 3800 more coins");
    Screens()->ClosePopup();
    Frames(2);

    GameDataInfo::Instance().SetCoinsCollectByRun(5001);
    RaceManager* race = RaceManager::Instance();
    race->SetCourse({"harbour", "Harbour Dash", 7301, 120});
    PressRace();
    ASSERT_EQ(Screens()->GetTopScreenName(), "SearchingUI");
    ASSERT_NE(race->Character1(), nullptr);
    ASSERT_NE(race->Character2(), nullptr);
    EXPECT_FALSE(race->Character1()->displayName.empty());
    ASSERT_TRUE(Until([] { return Screens()->GetTopScreenName() == "MatchIngameUI"; }, 200));
    ASSERT_TRUE(Until([] { return Game::Instance()->IsInRunningMode(); }, 200));
    Frames(60);
    const MatchIngameScreen* display = Shown<MatchIngameScreen>("MatchIngameUI");
    ASSERT_NE(display, nullptr);
    const std::string place = display->rankLbl->text;
    EXPECT_TRUE(place == "1" || place == "2" || place == "3") << place;
    EXPECT_NE(display->timeLbl->text, "00:00:000");
    EXPECT_GT(race->Character1()->z, 100.0f) << "the ghost runs";
    EXPECT_TRUE(display->tag1->gameObject().ActiveSelf() || display->tag2->gameObject().ActiveSelf()) << "a name tag shows";

    ASSERT_TRUE(Until([] { return Screens()->GetTopScreenName() == "MatchGameoverUI"; }, 3000));
    const RaceGameOverScreen* results = Shown<RaceGameOverScreen>("MatchGameoverUI");
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(race->Results().size(), 3u);
    int mine = 0;
    for (const RaceManager::Result& r : race->Results()) mine += r.mine ? 1 : 0;
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(results->one->playerName->text, race->Results()[0].name);
    EXPECT_EQ(results->three->playerName->text, race->Results()[2].name);
    EXPECT_EQ(results->coinLbl->text, "+" + std::to_string(race->CoinsBanked()));
    EXPECT_EQ(race->Character1(), nullptr) << "the menu sequence takes the opponents away";

    // Each row shows its runner's character; they are the rows' own figures, not the character
    // screen's, and leaving the results takes them away.
    for (const RaceGameOverCell* row : {results->one, results->two, results->three}) {
        ASSERT_NE(row->Figure(), nullptr) << row->playerName->text;
        EXPECT_EQ(row->Figure()->ShownModel(), Characters::Find(Characters::CharacterType::ace)->modelName);
    }
    EXPECT_EQ(MenuAvatar::Find(), nullptr);
    Screens()->PushScreen("FrontUI");
    Frames(2);
    for (const RaceGameOverCell* row : {results->one, results->two, results->three}) {
        EXPECT_EQ(row->Figure(), nullptr) << row->playerName->text << " still stands in the menu";
    }
}

} // namespace
} // namespace lanebound

// A race on the shipped game: the player's swipes are recorded with their run frames, and the
// record replayed on the same seeded course, in a new process or after another race, finishes on
// the same frame with the same clock. The record's text form is read back whole and refuses what
// is not one.
#include "LaunchFixture.h"

#include "game/Game.h"
#include "game/InputRecord.h"
#include "game/RaceCourses.h"
#include "game/RaceManager.h"
#include "player/Character.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lanebound {
namespace {

// Short, so the tests stay quick; the shipped courses are longer.
const RaceCourse TEST_COURSE{"harbour", "Harbour Dash", 7301, 150};
constexpr int RACE_FRAMES_MAX = 3000;

class RaceReplayTest : public LaunchFixture {
protected:
    // Starts a race on the course as the race button's search ends: the race manager selected, a new run.
    void StartRace(const RaceCourse& course) {
        Game* game = Game::Instance();
        ASSERT_NE(game, nullptr);
        RaceManager::Instance()->SetCourse(course);
        game->SetGameManager(false);
        game->StartNewRun();
    }
    // Frames until the race is finished; the swipe pattern is played by touch when asked to.
    void RunRace(bool swipe) {
        constexpr glm::vec2 FROM{270.0f, 480.0f};
        const glm::vec2 drags[] = {{-150, 0}, {0, 150}, {150, 0}, {150, 0}, {0, -150}, {-150, 0}};
        int next = 0;
        for (int frame = 0; frame < RACE_FRAMES_MAX && !RaceManager::Instance()->Finished(); ++frame) {
            Game* game = Game::Instance();
            if (swipe && game->IsInRunningMode() && frame % 37 == 0) {
                world().FindService<engine::Input>()->InjectSwipe(FROM, FROM + drags[next++ % 6], 1);
            }
            Frames(1);
        }
        ASSERT_TRUE(RaceManager::Instance()->Finished()) << "the race never reached its finish line";
    }
    // Frames until the menu is back after a race.
    void BackToMenu() {
        for (int frame = 0; frame < 120 && !Game::Instance()->IsInTopMenu.Get(); ++frame) Frames(1);
        Frames(10);
    }
};

TEST_F(RaceReplayTest, TheRecordOfARaceReplaysToTheSameFinishFrame) {
    Launch();
    UntilMenu();
    StartRace(TEST_COURSE);
    RunRace(true);
    const InputRecord recorded = RaceManager::Instance()->LastRecord();
    ASSERT_TRUE(recorded.Finished());
    EXPECT_EQ(recorded.course, TEST_COURSE.id);
    EXPECT_EQ(recorded.seed, TEST_COURSE.seed);
    EXPECT_GE(recorded.inputs.size(), 8u);
    // The finish line lies at the course's length.
    // (the runner's capsule reaches it a little before its centre does)
    EXPECT_NEAR(Character::Instance()->z, TEST_COURSE.meters * Game::Instance()->distancePerMeter, 5.0f);

    // In a new process, from its text.
    std::string error;
    const std::optional<InputRecord> read = InputRecord::Parse(recorded.ToText(), error);
    ASSERT_TRUE(read) << error;
    Relaunch();
    UntilMenu();
    Game::Instance()->SetInputReplay(std::make_shared<InputRecord>(*read));
    StartRace(TEST_COURSE);
    RunRace(false);
    const InputRecord replayed = RaceManager::Instance()->LastRecord();
    EXPECT_EQ(replayed.finishFrame, recorded.finishFrame);
    EXPECT_EQ(replayed.finishMs, recorded.finishMs);
    EXPECT_EQ(replayed.inputs, recorded.inputs);

    // And again after that race, in the same process: the course does not depend on what went before.
    BackToMenu();
    StartRace(TEST_COURSE);
    RunRace(false);
    EXPECT_EQ(RaceManager::Instance()->LastRecord().finishFrame, recorded.finishFrame);
}

TEST_F(RaceReplayTest, AFinishedRaceIsKeptAmongThePlayersOwnBestFastestFirst) {
    Launch();
    UntilMenu();
    InputRecord race;
    race.course = "harbour";
    race.seed = 7301;
    race.finishFrame = 100;
    for (const int ms : {5000, 3000, 4000, 6000}) {
        race.finishMs = ms;
        RaceCourses::KeepOwn(race);
    }
    std::vector<int> kept;
    for (const InputRecord& own : RaceCourses::Own("harbour")) kept.push_back(own.finishMs);
    EXPECT_EQ(kept, (std::vector<int>{3000, 4000, 5000}));
    race.finishFrame = -1;
    EXPECT_FALSE(RaceCourses::KeepOwn(race)) << "an unfinished race is no best";
}

TEST(InputRecordText, ReadsBackWhatItWritesAndRefusesWhatIsNotARecord) {
    InputRecord record;
    record.course = "depot";
    record.seed = 18446744073709551615ull;
    record.finishFrame = 2400;
    record.finishMs = 38950;
    record.runner = "Mika";
    record.inputs = {{12, InputRecord::Kind::Left}, {12, InputRecord::Kind::Up}, {300, InputRecord::Kind::DoubleTap}};
    std::string error;
    const std::optional<InputRecord> back = InputRecord::Parse(record.ToText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->inputs, record.inputs);
    EXPECT_EQ(back->seed, record.seed);
    EXPECT_EQ(back->finishMs, 38950);
    EXPECT_EQ(back->runner, "Mika");

    const std::pair<const char*, const char*> refused[] = {
        {"not json", "not a JSON object"},
        {R"({"version":2,"course":"a","seed":1,"inputs":""})", "version 2"},
        {R"({"version":1,"seed":1,"inputs":""})", "missing"},
        {R"({"version":1,"course":"a","seed":1,"inputs":"12X"})", "unknown kind"},
        {R"({"version":1,"course":"a","seed":1,"inputs":"L12"})", "not <frame><kind>"},
        {R"({"version":1,"course":"a","seed":1,"inputs":"40L 12R"})", "before"},
        {R"({"version":1,"mode":"duel","course":"a","seed":1,"inputs":""})", "neither race nor endless"},
    };
    for (const auto& [text, reason] : refused) {
        error.clear();
        EXPECT_FALSE(InputRecord::Parse(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
    }
}

} // namespace
} // namespace lanebound

// The shipped tutorial for a new player: its hints reach the screen, and a player who keeps
// running into the same obstacle is held at the hint until they act.
#include "LaunchFixture.h"

#include "game/EndlessManager.h"
#include "game/Game.h"
#include "player/Character.h"
#include "track/Track.h"
#include "ui/UIMessageHelper.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lanebound {
namespace {

TEST_F(LaunchFixture, APlayerWhoNeverRollsIsHeldAtTheHintUntilTheySwipe) {
    Launch();
    UntilMenu();
    Game* game = Game::Instance();
    ASSERT_TRUE(Track::Instance()->tutorial) << "a first launch starts with the tutorial";
    std::vector<std::string> shown;
    auto handle = Game::OnTextMessage.Subscribe([&](const std::string& text) { shown.push_back(text); });
    game->SetGameManager(true);
    game->StartNewRun(false);
    UIScreenController::Instance()->PushScreen("IngameUI");

    // No input at all: the first full-width roll barrier sends the runner back to its check point,
    // again and again, until the run holds at the roll hint.
    for (int frame = 0; frame < 60 * 60 && !game->IsHeldForPlayer(); ++frame) Frames(1);
    ASSERT_TRUE(game->IsHeldForPlayer());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const auto rolls = std::count(shown.begin(), shown.end(), std::string("Swipe down to roll"));
    EXPECT_GE(rolls, 3) << "the hint shows again at every pass";
    auto* notice = world().FindObjectOfType<UIMessageHelper>(true);
    ASSERT_NE(notice, nullptr);
    Frames(5 * 60);
    EXPECT_EQ(notice->Showing(), "Swipe down to roll") << "the hint stays up while the run holds";

    // The player swipes down: the run goes on and the runner rolls under the barrier.
    const float z = game->Character()->z;
    world().Get<engine::Input>().InjectSwipe({270.0f, 800.0f}, {270.0f, 300.0f});
    Frames(10);
    EXPECT_FALSE(game->IsHeldForPlayer());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Frames(3 * 60);
    EXPECT_GT(game->Character()->z, z + 100.0f);
    EXPECT_FALSE(EndlessManager::Instance()->isDead);
    Game::OnTextMessage.Unsubscribe(&handle);
}

// A first launch whose run is started with the tutorial switched off (as the screenshot and
// power-up tests start theirs) plays the ordinary track: the menu behind it had laid the tutorial
// piece, and that must not leave the run on the tutorial track, with its hints and check points.
TEST_F(LaunchFixture, AFirstLaunchRunWithTheTutorialOffIsAnOrdinaryRun) {
    Launch();
    UntilMenu();
    Game* game = Game::Instance();
    Track* track = Track::Instance();
    ASSERT_TRUE(track->tutorial) << "a first launch starts with the tutorial";
    ASSERT_TRUE(track->IsRunningOnTutorialTrack()) << "the menu stands on the tutorial piece";
    track->tutorial = false;
    game->SetGameManager(true);
    game->StartNewRun(false);
    for (int frame = 0; frame < 5 * 60 && !game->IsInRunningMode(); ++frame) Frames(1);
    ASSERT_TRUE(game->IsInRunningMode());
    EXPECT_FALSE(track->IsRunningOnTutorialTrack());
    const auto& laid = track->ActiveTrackPieces();
    EXPECT_EQ(std::count(laid.begin(), laid.end(), track->tutorialTrackPiece), 0);
    EXPECT_EQ(track->GetLastCheckPoint(game->Character()->z), 0.0f);
}

} // namespace
} // namespace lanebound

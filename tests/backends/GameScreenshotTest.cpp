// The shipped game in a hidden OpenGL window from a first launch, read back and saved as PNG files
// in the build folder: the loading screen with its bar part-way, the main menu with the world
// behind it, a tutorial hint on screen in the first run and a mission's notice sliding in over it,
// a flight and a spring jump at its top. Skips only where no GL context can be made.
#include "ShippedGameWindow.h"

#include "game/Game.h"
#include "missions/TasksManager.h"
#include "player/Character.h"
#include "powerups/Flypack.h"
#include "powerups/SpringJump.h"
#include "profile/GameDataInfo.h"
#include "profile/Helmets.h"
#include "track/Track.h"
#include "ui/UIScreenController.h"

#include "engine/render/Camera.h"

#include <SDL.h>

#include <string>

namespace lanebound {
namespace {

using engine::desktop::FrameImage;
using testing_support::Pixel;

using testing_support::ColourDistance;

class GameScreenshotTest : public testing_support::ShippedGameWindow {
protected:
    // Where a world point shows in the image, y from the top.
    static glm::vec2 OnScreen(const FrameImage& image, const glm::vec3& world) {
        const glm::vec3 v = engine::Camera::Main()->WorldToViewportPoint(world);
        return {v.x * static_cast<float>(image.width), (1.0f - v.y) * static_cast<float>(image.height)};
    }
    // Pixels of the coins' gold in the image.
    static int GoldPixels(const FrameImage& image) {
        int gold = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) gold += ColourDistance(Pixel(image, x, y), {0xFF, 0xC6, 0x2E}) < 60;
        }
        return gold;
    }
    // The runner stands far above the track under it: the track shows well below the runner.
    static void ExpectHighAboveTheTrack(const FrameImage& image, const Character& runner) {
        const glm::vec3 at = runner.Position();
        const glm::vec2 feet = OnScreen(image, at);
        const glm::vec2 ground = OnScreen(image, {at.x, 0.0f, at.z});
        EXPECT_GT(feet.x, 0.0f);
        EXPECT_LT(feet.x, static_cast<float>(image.width));
        EXPECT_GT(feet.y, 0.0f);
        EXPECT_GT(ground.y - feet.y, 150.0f) << "the runner is not high above the track";
    }
};

TEST_F(GameScreenshotTest, AFirstLaunchShowsTheLoadingBarTheMenuWorldAndATutorialHint) {
    engineInstance->Frame();
    const FrameImage loading = Shoot("loading.png");
    ASSERT_EQ(loading.width, 540);
    // The bar (800 x 50 canvas units at 0.5 pixels per unit, its middle 690 pixels from the top)
    // is filled at its left end and still empty at its right end.
    const glm::ivec3 fill{0xF2, 0xB2, 0x33};
    EXPECT_LT(ColourDistance(Pixel(loading, 90, 690), fill), 40);
    EXPECT_GT(ColourDistance(Pixel(loading, 440, 690), fill), 200);

    UIScreenController* screens = nullptr;
    for (int frame = 0; frame < 60 && !(screens && screens->GetTopScreenName() == "FrontUI"); ++frame) {
        Frames(1);
        screens = UIScreenController::Instance();
    }
    ASSERT_NE(screens, nullptr);
    ASSERT_EQ(screens->GetTopScreenName(), "FrontUI");
    const FrameImage menu = Shoot("menu_first_launch.png");
    // Behind the title the world fills the screen: track, land and the menu road, no pale sky
    // in the lower part.
    const glm::ivec3 skyBottom{0xCF, 0xE5, 0xF6};
    for (int y : {560, 700, 800, 940}) {
        for (int x : {10, 270, 530}) EXPECT_GT(ColourDistance(Pixel(menu, x, y), skyBottom), 60) << x << ", " << y;
    }

    std::string hint;
    auto handle = Game::OnTextMessage.Subscribe([&](const std::string& text) { hint = text; });
    Game* game = Game::Instance();
    game->SetGameManager(true);
    game->StartNewRun(false);
    screens->PushScreen("IngameUI");
    for (int frame = 0; frame < 20 * 60 && hint.empty(); ++frame) Frames(1);
    Game::OnTextMessage.Unsubscribe(&handle);
    ASSERT_FALSE(hint.empty()) << "the tutorial showed no hint";
    Frames(5);
    const FrameImage shown = Shoot("tutorial_hint.png");
    // The notice sits 240 canvas units above the middle: its dark panel with the hint's white
    // letters across the middle of the screen.
    int letters = 0;
    for (int y = 330; y < 390; ++y) {
        for (int x = 60; x < 480; ++x) letters += Pixel(shown, x, y).r > 230 && Pixel(shown, x, y).b > 230;
    }
    EXPECT_GT(letters, 200) << "no text in the notice";
    EXPECT_LT(ColourDistance(Pixel(shown, 60, 340), {0x1B, 0x2A, 0x41}), 120) << "no notice panel";

    // A mission completed in the run slides its notice down below the score: a green panel 430
    // canvas units under the top edge with the mission's short text in white.
    TasksManager::Instance().SkipTask(0);
    Frames(40);
    const FrameImage slide = Shoot("mission_complete.png");
    EXPECT_LT(ColourDistance(Pixel(slide, 90, 215), {0x1F, 0x6F, 0x43}), 90) << "no mission notice";
    int slideLetters = 0;
    for (int y = 195; y < 235; ++y) {
        for (int x = 90; x < 450; ++x) slideLetters += Pixel(slide, x, y).r > 220 && Pixel(slide, x, y).g > 220;
    }
    EXPECT_GT(slideLetters, 100) << "no text on the mission notice";
}

TEST_F(GameScreenshotTest, AFlightShowsTheRunnerHighAboveTheTrackOverItsCoinTrail) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    game->StartFlypack();
    Frames(150);
    ASSERT_TRUE(game->IsInFlypackMode());
    const FrameImage flight = Shoot("flight.png");
    ExpectHighAboveTheTrack(flight, *game->Character());
    EXPECT_GT(GoldPixels(flight), 400) << "no coin trail in sight";
}

TEST_F(GameScreenshotTest, ASpringJumpAtItsTopShowsTheRunnerHighAboveTheTrack) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    game->StartSpringJump(true);
    SpringJump* spring = game->SpringJump();
    for (int frame = 0; frame < 10 * 60 && !spring->reachedHangtime; ++frame) Frames(1);
    ASSERT_TRUE(spring->reachedHangtime);
    const FrameImage top = Shoot("spring_jump_top.png");
    ExpectHighAboveTheTrack(top, *game->Character());
    EXPECT_GT(GoldPixels(top), 100) << "no coin rows in sight";
}

// The missions on screen: the panel under the menu's buttons and on the pause screen, and the
// achievements screen reached from the panel.
TEST_F(GameScreenshotTest, TheMissionPanelOnTheMenuAndThePauseScreenAndTheAchievements) {
    UIScreenController* screens = nullptr;
    for (int frame = 0; frame < 120 && !(screens && screens->GetTopScreenName() == "FrontUI"); ++frame) {
        Frames(1);
        screens = UIScreenController::Instance();
    }
    ASSERT_NE(screens, nullptr);
    ASSERT_EQ(screens->GetTopScreenName(), "FrontUI");
    TasksManager::Instance().PlayerDidThis(TaskTarget::Jump, 20); // the first set's jumps are done
    Frames(2);
    const glm::ivec3 panel{0x1B, 0x2A, 0x41};
    // White letters of the three missions in the panel's left part, on its dark face.
    const auto lettersIn = [](const FrameImage& image, int top, int bottom) {
        int letters = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 40; x < 360; ++x) letters += Pixel(image, x, y).r > 200 && Pixel(image, x, y).b > 200;
        }
        return letters;
    };
    const FrameImage menu = Shoot("menu_missions.png");
    EXPECT_LT(ColourDistance(Pixel(menu, 30, 660), panel), 90) << "no mission panel on the menu";
    EXPECT_GT(lettersIn(menu, 480, 600), 150) << "no missions on the menu's panel";

    Game* game = Game::Instance();
    game->SetGameManager(true);
    game->StartNewRun(false);
    screens->PushScreen("IngameUI");
    Frames(60);
    screens->PushScreen("PauseUI");
    Frames(2);
    const FrameImage paused = Shoot("pause_missions.png");
    // On the pause screen the panel sits under the menu button (canvas y -660).
    EXPECT_LT(ColourDistance(Pixel(paused, 30, 890), panel), 110) << "no mission panel on the pause screen";
    EXPECT_GT(lettersIn(paused, 740, 860), 150) << "no missions on the pause screen's panel";

    screens->GoToMainMenuFromGame();
    Frames(30);
    screens->PushScreen("AchievementUI");
    Frames(2);
    ASSERT_EQ(screens->GetTopScreenName(), "AchievementUI");
    const FrameImage achievements = Shoot("achievements.png");
    // Twenty rows from the top: the first row's panel and text, and the last row's.
    EXPECT_LT(ColourDistance(Pixel(achievements, 40, 135), {0x2B, 0x31, 0x40}), 60) << "no first achievement row";
    EXPECT_LT(ColourDistance(Pixel(achievements, 40, 135 + 19 * 33), {0x2B, 0x31, 0x40}), 60) << "no last achievement row";
}

// The window's close button: what the last session earned and bought is there at the next launch.
TEST_F(GameScreenshotTest, ClosingTheWindowSavesTheProfile) {
    for (int frame = 0; frame < 10; ++frame) engineInstance->Frame();
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.AddCoins(137);
    profile.UnlockHelmet(Helmets::helmOrder.at(1));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engineInstance->Frame();
    EXPECT_TRUE(engineInstance->QuitRequested());
    GameDataInfo::Unload();
    GameDataInfo& next = GameDataInfo::UseFolder(dataDir());
    EXPECT_EQ(next.amountOfCoins(), 137);
    EXPECT_TRUE(next.IsHelmetUnlocked(Helmets::helmOrder.at(1)));
}

} // namespace
} // namespace lanebound

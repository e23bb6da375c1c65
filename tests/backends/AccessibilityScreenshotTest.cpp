// The accessibility options as the player sees them in the shipped game, in a hidden OpenGL window:
// the in-run display at 200 % HUD and text scale during a run (every part on screen, no two
// overlapping, drawn twice as large as at 100 %) at 540 x 960, in a narrow 9:21 and in a wide
// 3:4 window, and so the race display during a race started by the menu's race button; and a crash
// with reduced motion, of which no frame flashes white, while without it the camera's flash (as a
// race finish starts it) whitens the picture. The shots are kept as PNG
// files in the build folder. Skips only where no GL context can be made.
#include "LayoutFaults.h"
#include "ShippedGameWindow.h"

#include "game/Game.h"
#include "player/CameraCulling.h"
#include "player/Character.h"
#include "profile/GameDataInfo.h"
#include "profile/Settings.h"
#include "track/Track.h"
#include "ui/MainScreen.h"
#include "ui/MatchIngameScreen.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIScreenController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace lanebound {
namespace {

using engine::desktop::FrameImage;

std::string SizeName(glm::ivec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

class HudScaleScreenshotTest : public testing_support::ShippedGameWindow, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    glm::ivec2 WindowSize() const override { return GetParam(); }
    void Build() override {
        // Stored before the launch: the interface takes it on as it starts.
        Settings::SetHudTextScalePercent(200);
        ShippedGameWindow::Build();
    }
    void TearDown() override {
        Settings::SetHudTextScalePercent(Settings::MIN_HUD_TEXT_SCALE);
        ShippedGameWindow::TearDown();
    }
    // Screen pixels per unit of the 1080 x 1920 canvas at 100 %.
    float Fit() const { return std::min(GetParam().x / 1080.0f, GetParam().y / 1920.0f); }
    // Every shown part among `paths` (a label by its text, anything else by its box) lies on the
    // screen and clear of the others, and each of `needed` is shown.
    void ExpectApart(const UIBaseScreen& display, std::initializer_list<const char*> paths, std::initializer_list<const char*> needed) {
        engine::desktop::UiPainter& painter = platform->Renderer()->Ui();
        struct Part {
            std::string name;
            engine::Rect rect;
        };
        std::vector<Part> parts;
        for (const char* path : paths) {
            const engine::Transform* found = display.transform().Find(path);
            const auto* widget = found ? found->gameObject().GetComponent<engine::UIWidget>() : nullptr;
            if (!widget || !widget->IsShown() || widget->FinalAlpha() <= 0.0f) continue;
            const auto* label = dynamic_cast<const engine::UILabel*>(widget);
            parts.push_back({path, label ? testing_support::TextRect(painter, *label) : widget->ScreenRect()});
        }
        std::vector<std::string> shown;
        for (const Part& p : parts) shown.push_back(p.name);
        for (const char* wanted : needed) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), wanted), shown.end()) << wanted << " is not shown";
        }
        const glm::vec2 screen(GetParam());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const engine::Rect& r = parts[i].rect;
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.x + 0.5f && r.y + r.height <= screen.y + 0.5f)
                << parts[i].name << " reaches off the screen";
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const engine::Rect both = r.Intersect(parts[j].rect);
                EXPECT_FALSE(both.width > 0.5f && both.height > 0.5f) << parts[i].name << " and " << parts[j].name << " overlap";
            }
        }
    }
    // The size a label's text is drawn at.
    float Drawn(const engine::UILabel& label) {
        return platform->Renderer()->Ui().FittedFontSize(label.text, label.WantedPixelFontSize(), label.SmallestPixelFontSize(),
                                                         label.ScreenRect().Size());
    }
};

TEST_P(HudScaleScreenshotTest, TheInRunDisplayAtTwiceItsSizeDuringARun) {
    UIScreenController* screens = WaitForMenu();
    ASSERT_NE(screens, nullptr);
    // A player with everything the display can show at a run's start: the high score to beat,
    // helmets, both run-start offers, a balance of seven digits.
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.SetTutorialCompleted(true);
    profile.SetHighestScore(987654);
    profile.SetUpgradeAmount(PropType::helmet, 3);
    profile.SetUpgradeAmount(PropType::headsprint, 2);
    profile.SetUpgradeAmount(PropType::scorebooster, 2);
    profile.SetAmountOfCoins(1234567);
    // Into a run by the play button, as the player goes.
    auto* menu = dynamic_cast<MainScreen*>(screens->GetScreenFromCache("FrontUI"));
    ASSERT_TRUE(menu && menu->endless);
    Track::Instance()->tutorial = false;
    menu->endless->Click();
    Game* game = Game::Instance();
    for (int frame = 0; frame < 5 * 60 && !game->IsInRunningMode(); ++frame) Frames(1);
    ASSERT_TRUE(game->IsInRunningMode());
    // The offers spring in and the high-score box slides in.
    Frames(60);

    const UIBaseScreen* hud = screens->GetScreenFromCache("IngameUI");
    ASSERT_NE(hud, nullptr);
    Shoot("hud_200_" + SizeName(GetParam()) + ".png");
    for (const std::string& fault : testing_support::LayoutFaults(*platform, *hud, glm::vec2(GetParam()))) ADD_FAILURE() << fault;

    ExpectApart(*hud, {"PauseButton", "Score", "Coins", "Meters", "Multiplier", "HighScore/Box", "HelmetButton/Body",
                        "Offers/HeadStart", "Offers/ScoreBooster"},
                {"PauseButton", "Score", "HighScore/Box", "HelmetButton/Body", "Offers/HeadStart"});

    // Twice as large as at 100 %: the pause button whole; the score's text as far as its room
    // beside the pause button lets it grow (six digits in a 9:16 window: nearly one and a half).
    const auto* pause = hud->transform().Find("PauseButton")->gameObject().GetComponent<engine::UIWidget>();
    EXPECT_NEAR(pause->ScreenRect().width, 170.0f * 2.0f * Fit(), 1.0f);
    const auto* score = hud->transform().Find("Score")->gameObject().GetComponent<engine::UILabel>();
    const float drawn = Drawn(*score);
    EXPECT_GE(drawn, 1.4f * 96.0f * Fit()) << "the score is drawn at " << drawn << " px";
}

TEST_P(HudScaleScreenshotTest, TheRaceDisplayAtTwiceItsSizeDuringARace) {
    ASSERT_NE(WaitForMenu(), nullptr);
    // Into a race by the menu's race button, as a player with the race open.
    GameDataInfo::Instance().SetCoinsCollectByRun(MainScreen::RACE_UNLOCK_COINS);
    UIScreenController* screens = UIScreenController::Instance();
    auto* menu = dynamic_cast<MainScreen*>(screens->GetScreenFromCache("FrontUI"));
    ASSERT_NE(menu, nullptr);
    menu->TapAthleticsStartOnClick();
    Game* game = Game::Instance();
    for (int frame = 0; frame < 400 && !game->IsInRunningMode(); ++frame) Frames(1);
    ASSERT_TRUE(game->IsInRunningMode());
    Frames(60);

    const auto* display = dynamic_cast<const MatchIngameScreen*>(screens->GetScreenFromCache(MatchIngameScreen::SCREEN_NAME));
    ASSERT_NE(display, nullptr);
    Shoot("race_hud_200_" + SizeName(GetParam()) + ".png");
    for (const std::string& fault : testing_support::LayoutFaults(*platform, *display, glm::vec2(GetParam()))) ADD_FAILURE() << fault;
    ExpectApart(*display, {"TopLeft/PauseButton", "TopRight/Clock", "TopRight/Rank", "TopRight/RankCaption", "Progress", "Energy/Back",
                           "Energy/Amount", "SprintButton"},
                {"TopLeft/PauseButton", "TopRight/Clock", "TopRight/Rank", "Progress", "Energy/Back"});

    // Twice as large as at 100 %: the pause button and the place whole, the clock's digits as far
    // as their room lets them grow (beside the pause button or under it: at least one and a half).
    EXPECT_NEAR(display->pauseButton->gameObject().GetComponent<engine::UIWidget>()->ScreenRect().width, 170.0f * 2.0f * Fit(), 1.0f);
    EXPECT_GE(Drawn(*display->rankLbl), 1.8f * 80.0f * Fit()) << "the place is drawn at " << Drawn(*display->rankLbl) << " px";
    EXPECT_GE(Drawn(*display->timeLbl), 1.5f * 90.0f * Fit()) << "the clock is drawn at " << Drawn(*display->timeLbl) << " px";
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, HudScaleScreenshotTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(450, 1050), glm::ivec2(720, 960)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) { return SizeName(info.param); });

class ReducedMotionCrashTest : public testing_support::ShippedGameWindow {
protected:
    void TearDown() override {
        Settings::SetReducedMotion(false);
        ShippedGameWindow::TearDown();
    }
    // The share of the picture's pixels that are near white.
    static double WhiteShare(const FrameImage& image) {
        std::size_t white = 0;
        for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
            if (std::min({image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]}) >= 235) ++white;
        }
        return static_cast<double>(white) / static_cast<double>(image.rgb.size() / 3);
    }
    // The whitest of the next `frames` frames, and its share of white.
    std::pair<FrameImage, double> WhitestOf(int frames) {
        std::pair<FrameImage, double> whitest{{}, -1.0};
        for (int frame = 0; frame < frames; ++frame) {
            platform->CaptureNextFrame();
            engineInstance->Frame();
            FrameImage image = platform->Capture();
            const double share = WhiteShare(image);
            if (share > whitest.second) whitest = {std::move(image), share};
        }
        return whitest;
    }
    static void Save(const FrameImage& image, const std::string& name) {
        EXPECT_TRUE(engine::desktop::PngWriter::Write(testing_support::ShotFolder() / name, image.width, image.height, image.rgb));
    }
};

TEST_F(ReducedMotionCrashTest, NoFrameOfACrashFlashesWhiteWithReducedMotion) {
    GameDataInfo::Instance().SetTutorialCompleted(true);
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    Frames(10);
    CameraCulling* flash = world().FindObjectOfType<CameraCulling>(true);
    ASSERT_NE(flash, nullptr);
    const double running = WhitestOf(1).second;

    // The measure sees a flash: without reduced motion the camera's flash whitens the picture.
    flash->SetToWhiteAndThenBack(1.6f);
    const auto [flashed, flashedWhite] = WhitestOf(60);
    Save(flashed, "flash_full_motion.png");
    EXPECT_GT(flashedWhite, 0.5) << "the full flash whitened only " << flashedWhite << " of the picture";
    Frames(120);

    // With reduced motion: the crash, and the flash asked for on top, leave every frame as pale
    // as the run before it (the crash's sparks are small).
    Settings::SetReducedMotion(true);
    game->Character()->NotifyCriticalHit();
    flash->SetToWhiteAndThenBack(1.6f);
    const auto [crash, crashWhite] = WhitestOf(120);
    Save(crash, "crash_reduced_motion.png");
    EXPECT_TRUE(game->IsDead()) << "the hit did not end the run";
    EXPECT_LT(crashWhite, running + 0.05) << "a frame of the crash is " << crashWhite << " white, the run was " << running;
}

} // namespace
} // namespace lanebound

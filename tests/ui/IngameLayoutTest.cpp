// How large the interface is drawn in each window (its size class and the player's HUD and text
// scale), kept on the widget root as the window changes and logged once a class, and the in-run
// display's corners reflowed for every window shape and scale: each part
// on screen and clear of the others.
#include "ui/IngameLayout.h"
#include "ui/UiScales.h"
#include "ui/WindowUiScale.h"

#include "profile/Settings.h"
#include "support/EngineFixture.h"
#include "support/RoomsApart.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRoot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>

namespace lanebound {
namespace {

TEST(UiScalesTest, TheWindowsShorterSideNamesItsClassAndTheSettingMultipliesItsScale) {
    struct Case {
        int width, height;
        float setting;
        UiScales::SizeClass sizeClass;
        float canvas, text, hud;
    };
    using C = UiScales::SizeClass;
    const Case cases[] = {
        {540, 960, 1.0f, C::Normal, 1.0f, 1.0f, 1.0f},
        {1080, 1920, 2.0f, C::Normal, 1.0f, 2.0f, 2.0f},
        {960, 540, 1.5f, C::Normal, 1.0f, 1.5f, 1.5f},
        // A small window draws its text and display larger; its menus keep their boxes, and the
        // display stops at the most its layout is made for.
        {360, 640, 1.0f, C::Small, 1.0f, 1.25f, 1.25f},
        {450, 1050, 2.0f, C::Small, 1.0f, 2.5f, 2.0f},
        // A large one draws everything smaller; the setting still doubles text and display.
        {1440, 2560, 1.0f, C::Large, 0.85f, 1.0f, 1.0f},
        {1440, 2560, 2.0f, C::Large, 0.85f, 2.0f, 2.0f},
        // Settings out of range or not a number hold at the ends.
        {540, 960, 3.0f, C::Normal, 1.0f, 2.0f, 2.0f},
        {540, 960, NAN, C::Normal, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.setting);
        const UiScales s = UiScales::For(c.width, c.height, c.setting);
        EXPECT_EQ(s.sizeClass, c.sizeClass) << UiScales::Name(s.sizeClass);
        EXPECT_FLOAT_EQ(s.canvas, c.canvas);
        EXPECT_FLOAT_EQ(s.text, c.text);
        EXPECT_FLOAT_EQ(s.hud, c.hud);
    }
}

TEST(UiScalesTest, TheStoredScaleSnapsToTheSteppersSteps) {
    for (const auto& [asked, kept] : {std::pair{100, 100}, {130, 125}, {140, 150}, {60, 100}, {250, 200}, {200, 200}}) {
        Settings::SetHudTextScalePercent(asked);
        EXPECT_EQ(Settings::HudTextScalePercent(), kept) << asked;
    }
    Settings::SetHudTextScalePercent(Settings::MIN_HUD_TEXT_SCALE);
}

class WindowUiScaleTest : public testing_support::EngineFixture {};

TEST_F(WindowUiScaleTest, TheRootFollowsTheWindowAndTheSettingAndEachNewSizeClassIsLoggedOnce) {
    WindowUiScale::ForgetLoggedClass();
    engine::LogCapture log;
    engine::Screen& screen = world().Get<engine::Screen>();
    screen.SetSize(540, 960);
    engine::GameObject& ui = world().CreateGameObject("UI");
    engine::UIRoot& root = ui.AddComponent<engine::UIRoot>();
    ui.AddComponent<WindowUiScale>();
    const auto logged = [&](const char* sizeClass) {
        return std::count_if(log.entries.begin(), log.entries.end(), [&](const engine::LogEntry& e) {
            return e.text.find(std::string("the ") + sizeClass + " size class") != std::string::npos;
        });
    };
    // At launch, as the window is resized (within its class, then into others) and as the setting changes.
    const struct {
        glm::ivec2 window;
        int percent;
        float canvas, text;
    } steps[] = {{{540, 960}, 100, 1.0f, 1.0f},  {{600, 1000}, 100, 1.0f, 1.0f}, {{360, 640}, 100, 1.0f, 1.25f},
                 {{1440, 2560}, 100, 0.85f, 1.0f}, {{1440, 2560}, 150, 0.85f, 1.5f}, {{540, 960}, 200, 1.0f, 2.0f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.window.x << " x " << step.window.y << " at " << step.percent);
        screen.SetSize(step.window.x, step.window.y);
        Settings::SetHudTextScalePercent(step.percent);
        Frames(2);
        EXPECT_FLOAT_EQ(root.scale, step.canvas);
        EXPECT_FLOAT_EQ(root.textScale, step.text);
    }
    // A second root (the game scene's after the loading scene's) in a window of the same class.
    engine::GameObject& next = world().CreateGameObject("Next UI");
    next.AddComponent<engine::UIRoot>();
    next.AddComponent<WindowUiScale>();
    Frames(1);
    // Normal twice (at launch and back from the large class), small and large once each.
    EXPECT_EQ(logged("normal"), 2);
    EXPECT_EQ(logged("small"), 1);
    EXPECT_EQ(logged("large"), 1);
    EXPECT_TRUE(log.ContainsText("The window is 540 x 960: the normal size class, base UI scale 1.00."));
    Settings::SetHudTextScalePercent(Settings::MIN_HUD_TEXT_SCALE);
}

TEST(IngameLayoutTest, EveryPartStaysOnScreenAndClearOfTheOthersAtEveryShapeAndScale) {
    // The canvas a window shows (1080 x 1920 fitted in), in the display's units at each scale.
    const glm::vec2 shapes[] = {{1080.0f, 1920.0f}, {1080.0f, 2520.0f} /* 9:21 */, {1440.0f, 1920.0f} /* 3:4 */};
    for (const glm::vec2 canvas : shapes) {
        for (const float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}) {
            for (const bool helmet : {true, false}) {
                const glm::vec2 units = canvas / scale;
                SCOPED_TRACE(testing::Message() << canvas.x << " x " << canvas.y << " at " << scale
                                                << (helmet ? "" : ", no helmet button"));
                const IngameLayout::Arrangement a = IngameLayout::Arrange(units, helmet);
                ASSERT_GE(a.rooms.size(), helmet ? 8u : 7u);
                testing_support::ExpectRoomsApart(a.rooms, units);
                // The badge goes beside the score only where the numbers have their whole width.
                if (a.badgeBesideScore) {
                    EXPECT_GE(a.numbersWidth, 520.0f);
                }
                // The countdown's words never reach past the sides.
                EXPECT_LE(a.countdownWidth, units.x - 2.0f * IngameLayout::MARGIN);
            }
        }
    }
    // At the designed scale on the designed canvas the template's own places hold.
    const IngameLayout::Arrangement designed = IngameLayout::Arrange({1080.0f, 1920.0f});
    EXPECT_TRUE(designed.badgeBesideScore);
    EXPECT_FLOAT_EQ(designed.numbersWidth, 520.0f);
    EXPECT_EQ(designed.multiplier.offset, glm::vec2(-660.0f, -90.0f));
    EXPECT_EQ(designed.highScore.offset, glm::vec2(-230.0f, -420.0f));
    EXPECT_EQ(designed.powerupBars.offset, glm::vec2(205.0f, -290.0f));
    EXPECT_FLOAT_EQ(designed.offers.scale, 1.0f);
}

} // namespace
} // namespace lanebound

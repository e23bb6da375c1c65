// Desktop settings from the settings store, command-line overrides, and the letterboxed viewport.
#include "backends/sdl_gl/DesktopOptions.h"
#include "backends/sdl_gl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>

namespace {

using engine::desktop::DesktopAction;
using engine::desktop::DesktopOptions;

// Checks how desktop settings are read, repaired and overridden, and how a window size becomes a
// viewport. The fixture tests pass values through a SettingsStore on a temporary folder, often
// closing one store and opening another so that the file itself is tested. Load turns a store into
// options, FillMissing completes and corrects the store, and ApplyTo lays command-line values over
// options already built. The render scale parser and the viewport fit need no folder, so they run
// as plain tables of cases.
class DesktopOptionsTest : public testing_support::TempDataDir, public ::testing::Test {
protected:
    // TempDataDir is a base class, so it is constructed before this member and dataDir() can be
    // used here.
    engine::DataFolder folder{dataDir()};
};

TEST_F(DesktopOptionsTest, StoredValuesWinAndMalformedOnesKeepTheDefault) {
    {
        // The inner scope destroys this store before the next one opens the same folder, so Load
        // sees what reached the file.
        engine::SettingsStore store(folder);
        store.SetInt("Desktop_WindowWidth", 720);
        store.SetInt("Desktop_WindowHeight", -5);
        store.SetInt("Desktop_VSync", 0);
        store.SetFloat("Desktop_Volume", 7.0f);
        store.SetString(DesktopOptions::BindingKey(DesktopAction::SwipeLeft), "J");
    } // saved on close
    const engine::SettingsStore store(folder);
    const DesktopOptions o = DesktopOptions::Load(store);
    EXPECT_EQ(o.width, 720);
    // The stored -5 is no usable height, so the default stands; it is not clamped to a minimum.
    EXPECT_EQ(o.height, 960);
    EXPECT_FALSE(o.vsync);
    // Volume is brought into its range instead: 7 reads as 1.
    EXPECT_EQ(o.volume, 1.0f);
    EXPECT_EQ(o.bindings[static_cast<std::size_t>(DesktopAction::SwipeLeft)], "J");
    EXPECT_EQ(o.bindings[static_cast<std::size_t>(DesktopAction::Fullscreen)], "F11");
}

TEST_F(DesktopOptionsTest, FillMissingWritesDefaultsButKeepsWhatIsStored) {
    engine::SettingsStore store(folder);
    store.SetInt("Desktop_FrameCap", 30);
    DesktopOptions::FillMissing(store);
    // The key was set before FillMissing ran, so 30 survives while the absent keys get their
    // defaults.
    EXPECT_EQ(store.GetInt("Desktop_FrameCap"), 30);
    EXPECT_EQ(store.GetInt("Desktop_WindowWidth"), 540);
    EXPECT_EQ(store.GetString("Desktop_Key_Pause"), "P");
}

// A value a person typed out of range is not kept silently: the log names the key, and the
// file is rewritten at once with the value the game uses.
TEST_F(DesktopOptionsTest, UnusableStoredValuesAreLoggedAndReplacedInTheFile) {
    // Two kinds of repair are expected. Window width, frame cap and switches fall back to the
    // default (width 3 becomes 540), while numeric volume and render scale move to the nearest
    // limit (0.1 becomes 0.5).
    const struct {
        const char* key;
        std::variant<int, float, std::string> stored;
        std::string written; // as the rewritten file holds it
    } cases[] = {
        {"Desktop_FrameCap", 5000, "0"},
        {"Desktop_WindowWidth", 3, "540"},
        {"Desktop_VSync", 7, "1"},
        {"Desktop_Fullscreen", std::string("yes"), "0"},
        {"Desktop_Volume", 4.5f, "1"},
        {"Desktop_Volume", -1.0f, "0"},
        {"Desktop_RenderScale", 0.1f, "0.5"},
        {"Desktop_RenderScale", std::string("sharp"), "auto"},
    };
    for (const auto& c : cases) {
        // The inner parentheses make a std::string first; without them two char pointers would be
        // added, which does not compile.
        SCOPED_TRACE(c.key + (" " + c.written));
        engine::LogCapture log;
        {
            engine::SettingsStore store(folder);
            // Filling the store first leaves the value under test as the only thing to repair on
            // the next open.
            DesktopOptions::FillMissing(store);
            std::visit([&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The branch must be chosen at compile time, because a string alternative could
                // not be passed to SetInt.
                if constexpr (std::is_same_v<V, int>) store.SetInt(c.key, v);
                else if constexpr (std::is_same_v<V, float>) store.SetFloat(c.key, v);
                else store.SetString(c.key, v);
            }, c.stored);
            ASSERT_TRUE(store.Save());
        }
        engine::SettingsStore store(folder);
        DesktopOptions::FillMissing(store);
        EXPECT_TRUE(log.ContainsText(std::string("Settings: ") + c.key));
        EXPECT_FALSE(store.Dirty()) << "written at once";
        const engine::SettingsStore reread(folder);
        // Each key is read by its own type and turned into text for one comparison. The fallback
        // -9 matches no expected value, so a missing number fails the check.
        const std::string inFile = c.key == std::string("Desktop_RenderScale") ? reread.GetString(c.key)
                                   : c.key == std::string("Desktop_Volume")
                                       ? std::to_string(static_cast<int>(reread.GetFloat(c.key, -9.0f)))
                                       : std::to_string(reread.GetInt(c.key, -9));
        EXPECT_EQ(inFile, c.written);
        // Clearing drops the first repair's message, so the check below hears only the second
        // pass.
        log.Clear();
        DesktopOptions::FillMissing(store);
        EXPECT_FALSE(log.ContainsText("Settings: ")) << "a repaired file reads clean";
    }
}

// Unlike a stored value, an override out of range is clamped: width 10 gives 64 and cap 5000 gives
// 1000. Height was not given, so it keeps its default.
TEST_F(DesktopOptionsTest, CommandLineOverridesApplyClamped) {
    DesktopOptions o;
    engine::desktop::DesktopOverrides overrides;
    overrides.width = 10;
    overrides.fullscreen = true;
    overrides.frameCap = 5000;
    overrides.ApplyTo(o);
    EXPECT_EQ(o.width, 64);
    EXPECT_EQ(o.height, 960);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.frameCap, 1000);
}

TEST(RenderScaleSettingTest, ReadsAutoOrAFractionClampedToTheRange) {
    using engine::desktop::RenderScaleSetting;
    const struct {
        const char* text;
        bool valid, automatic;
        float fixed;
    } cases[] = {
        {"auto", true, true, 1.0f}, {" auto ", true, true, 1.0f}, {"0.75", true, false, 0.75f},
        {"1", true, false, 1.0f},   {"0.2", true, false, 0.5f},   {"3", true, false, 1.0f},
        {"", false, false, 0.0f},   {"fast", false, false, 0.0f}, {"0.7x", false, false, 0.0f},
        {"nan", false, false, 0.0f},
    };
    for (const auto& c : cases) {
        const auto parsed = RenderScaleSetting::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid) << '"' << c.text << '"';
        // Rejected text has no value to inspect, so the dereferences below must not be reached.
        if (!parsed) continue;
        EXPECT_EQ(parsed->automatic, c.automatic) << c.text;
        if (!c.automatic) {
            EXPECT_FLOAT_EQ(parsed->fixed, c.fixed) << c.text;
        }
        // Writing a setting and parsing it again must give the same fraction, for automatic
        // settings too.
        EXPECT_EQ(RenderScaleSetting::Parse(parsed->ToString())->fixed, parsed->fixed) << "written as it reads";
    }
}

TEST_F(DesktopOptionsTest, TheRenderScaleIsStoredAsTextAndReadAsANumberToo) {
    EXPECT_TRUE(DesktopOptions{}.renderScale.automatic) << "auto by default";
    {
        engine::SettingsStore store(folder);
        DesktopOptions o;
        o.renderScale = {false, 0.6f};
        o.Save(store);
        EXPECT_EQ(store.GetString("Desktop_RenderScale"), "0.6");
        // Save wrote this key as text; it now holds a float, and Load must accept both forms.
        store.SetFloat("Desktop_RenderScale", 0.8f); // a person's edit
        EXPECT_FLOAT_EQ(DesktopOptions::Load(store).renderScale.fixed, 0.8f);
        store.SetString("Desktop_RenderScale", "sharp");
        EXPECT_TRUE(DesktopOptions::Load(store).renderScale.automatic) << "unreadable: the default";
    }
}

// Width over height is kept between 9:21 and 3:4, and the viewport is centred. At 1920x1080 the
// width is 1080 * 3/4 = 810, leaving (1920 - 810) / 2 = 555 at each side. At 500x2000 the height
// is 500 * 21/9, rounded to 1167, and the offset 416.5 becomes 416.
TEST(FitViewportTest, PhoneShapesFillTheWindowOthersGetBars) {
    const struct {
        int w, h;
        engine::desktop::Viewport expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},     // the default portrait phone
        {900, 2100, {0, 0, 900, 2100}},   // a tall phone, 9:21
        {1920, 1080, {555, 0, 810, 1080}}, // a landscape monitor: bars left and right at 3:4
        {500, 2000, {0, 416, 500, 1167}},  // taller than any phone: bars above and below
        {0, 0, {0, 0, 1, 1}},              // a minimised window never gives an empty viewport
    };
    for (const auto& c : cases) {
        const engine::desktop::Viewport v = engine::desktop::SdlWindow::FitViewport(c.w, c.h);
        EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
    }
}

} // namespace

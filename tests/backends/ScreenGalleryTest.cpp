// Every screen and popup of the shipped game, opened by name over the staged menu world in a
// hidden window at 540 x 960 and at 1080 x 1920 and at the narrowest and widest window shapes
// (9:21 in a small window, 3:4 in a normal and a large one: every size class), each at the HUD and
// text scale's ends (100 and 200 %), saved as
// PNG files in the build folder ("screenshots/screen_<name>_<w>x<h>.png", "..._200.png" at 200 %)
// and checked from the widget tree: no label's text is wider or taller than its box (as the
// painter fits it), no two buttons overlap, every button lies on the screen (a catcher of taps
// anywhere, as big as the screen, is no button to lay out). The player holds seven-digit balances.
#include "DesktopFixture.h"
#include "LayoutFaults.h"
#include "ScreenshotFiles.h"

#include "assembly/AllGameTypes.h"
#include "game/GlobalInit.h"
#include "profile/GameDataInfo.h"
#include "profile/Settings.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIScreenController.h"

#include "backends/sdl_gl/GlRenderBackend.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"

#include <string>
#include <vector>

namespace lanebound {
namespace {

// A window size and the HUD and text scale in per cent.
struct Gallery {
    glm::ivec2 window;
    int percent;
};

std::string GalleryName(const Gallery& g) {
    return std::to_string(g.window.x) + "x" + std::to_string(g.window.y) + (g.percent == 100 ? "" : "_" + std::to_string(g.percent));
}

class ScreenGalleryTest : public testing_support::DesktopFixture, public ::testing::WithParamInterface<Gallery> {
protected:
    glm::ivec2 WindowSize() const override { return GetParam().window; }
    void Build() override {
        Settings::SetHudTextScalePercent(GetParam().percent);
        RegisterAllGameTypes(engine::ComponentRegistry::Shared());
        GlobalInit::ForgetLaunch();
        ASSERT_NE(world().Get<engine::SceneLoader>().Load("Scenes/Loading"), nullptr);
    }
    void TearDown() override {
        Settings::SetHudTextScalePercent(Settings::MIN_HUD_TEXT_SCALE);
        engineInstance.reset();
        GlobalInit::ForgetLaunch();
    }

    // What is wrong with the shown screen or popup, one line per fault.
    std::vector<std::string> Faults(const UIBaseScreen& shown) {
        return testing_support::LayoutFaults(*platform, shown, glm::vec2(GetParam().window));
    }
};

TEST_P(ScreenGalleryTest, EveryScreenAndPopupFitsTheWindow) {
    UIScreenController* screens = nullptr;
    for (int frame = 0; frame < 90 && !(screens && screens->GetTopScreenName() == "FrontUI"); ++frame) {
        Frames(1);
        screens = UIScreenController::Instance();
    }
    ASSERT_NE(screens, nullptr);
    ASSERT_EQ(screens->GetTopScreenName(), "FrontUI");
    // Balances as large as a long-time player's: every coin box must hold seven digits.
    GameDataInfo::Instance().SetAmountOfCoins(1234567);
    GameDataInfo::Instance().SetAmountOfKeys(123456);
    const std::string size = GalleryName(GetParam());
    std::vector<std::string> names = UIScreenController::TemplateNames(LANEBOUND_RESOURCES_DIR, false);
    const std::vector<std::string> popups = UIScreenController::TemplateNames(LANEBOUND_RESOURCES_DIR, true);
    names.insert(names.end(), popups.begin(), popups.end());
    ASSERT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        screens->OpenByName(name);
        // One frame lays it out (anchors, tweens), the shot draws the next.
        Frames(1);
        const UIBaseScreen* shown = screens->GetScreenFromCache(name);
        ASSERT_NE(shown, nullptr) << name << " did not load";
        EXPECT_TRUE(shown->isActive()) << name << " is not shown";
        testing_support::Shoot(*engineInstance, *platform, "screen_" + name + "_" + size + ".png");
        for (const std::string& fault : Faults(*shown)) ADD_FAILURE() << size << " " << fault;
        // Back to the bare menu for the next one.
        while (!screens->IsPopupQueueEmpty()) screens->ClosePopup();
        if (screens->GetTopScreenName() != "FrontUI") screens->GoToMainMenuFromGame();
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreenGalleryTest,
                         ::testing::Values(Gallery{{540, 960}, 100}, Gallery{{1080, 1920}, 100}, Gallery{{540, 960}, 200},
                                           Gallery{{1080, 1920}, 200}, Gallery{{450, 1050}, 100}, Gallery{{450, 1050}, 200},
                                           Gallery{{720, 960}, 100}, Gallery{{720, 960}, 200}, Gallery{{1200, 1600}, 100},
                                           Gallery{{1200, 1600}, 200}),
                         [](const ::testing::TestParamInfo<Gallery>& info) { return GalleryName(info.param); });

} // namespace
} // namespace lanebound

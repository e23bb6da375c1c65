// Every screen and popup of the shipped game, opened by name over the staged menu world in a
// hidden window at 540 x 960 and at 1080 x 1920, saved as PNG files in the build folder
// ("screenshots/screen_<name>_<w>x<h>.png") and checked from the widget tree: no label's text is
// wider or taller than its box, no two buttons overlap, every button lies on the screen (a catcher
// of taps anywhere, as big as the screen, is no button to lay out).
#include "DesktopFixture.h"
#include "LayoutFaults.h"
#include "ScreenshotFiles.h"

#include "assembly/AllGameTypes.h"
#include "game/GlobalInit.h"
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

class ScreenGalleryTest : public testing_support::DesktopFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    glm::ivec2 WindowSize() const override { return GetParam(); }
    void Build() override {
        RegisterAllGameTypes(engine::ComponentRegistry::Shared());
        GlobalInit::ForgetLaunch();
        ASSERT_NE(world().Get<engine::SceneLoader>().Load("Scenes/Loading"), nullptr);
    }
    void TearDown() override {
        engineInstance.reset();
        GlobalInit::ForgetLaunch();
    }

    // What is wrong with the shown screen or popup, one line per fault.
    std::vector<std::string> Faults(const UIBaseScreen& shown) {
        return testing_support::LayoutFaults(*platform, shown, glm::vec2(GetParam()));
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
    const std::string size = std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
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

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreenGalleryTest, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace lanebound

// The runner's headless scene with the real screens on a 1080 x 1920 canvas (540 x 960 pixels,
// half scale, scaled by the window and the HUD and text scale as the game's root is): the screen
// controller loads its templates from Resources/Prefabs, and taps go through the widget kit's
// touch input like a player's.
#pragma once

#include "game/SaveMeManager.h"
#include "player/RunnerScene.h"
#include "profile/GameDataInfo.h"
#include "support/TempDataDir.h"
#include "ui/SaveMeTypes.h"
#include "ui/UIScreenController.h"
#include "ui/UiTypes.h"
#include "ui/WindowUiScale.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lanebound::ui_test {

class ScreenFlowScene : public testing_support::TempDataDir, public runner_test::RunnerScene, public ::testing::Test {
protected:
    ScreenFlowScene() {
        RegisterUiTypes(engine::ComponentRegistry::Shared());
        RegisterSaveMeTypes(engine::ComponentRegistry::Shared());
        GameDataInfo::ReplaceWithFresh();
        SaveMeManager::ResetSaveMeForNewRun();
        world().BeginBuild();
        auto& ui = world().CreateGameObject("UI");
        ui.AddComponent<engine::UIRoot>();
        ui.AddComponent<WindowUiScale>();
        screens = &ui.AddComponent<UIScreenController>();
        screens->screenAnchor = &world().CreateGameObject("Screens", &ui.transform()).transform();
        screens->popupAnchor = &world().CreateGameObject("Popups", &ui.transform()).transform();
        world().EndBuild();
    }

    // A finger down and up at the pixel (origin bottom-left), one frame each.
    void Tap(glm::vec2 pixel) {
        input().InjectTouch(0, engine::TouchPhase::Began, pixel);
        Frames(1);
        input().InjectTouch(0, engine::TouchPhase::Ended, pixel);
        Frames(1);
    }
    void Tap(const engine::UIButton* button) { Tap(Centre(button)); }
    static glm::vec2 Centre(const engine::UIButton* button) { return button->Widget()->ScreenRect().Center(); }

    template <typename T>
    T* Screen(const std::string& name) const {
        return dynamic_cast<T*>(screens->GetScreenFromCache(name));
    }

    UIScreenController* screens = nullptr;
};

} // namespace lanebound::ui_test

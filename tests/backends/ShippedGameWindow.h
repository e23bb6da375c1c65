// The shipped game in a hidden desktop window from a first launch, as the executable starts it
// (the loading scene, then the game scene), a way into a run, screenshots of it and a colour
// distance to compare their pixels with.
#pragma once

#include "DesktopFixture.h"
#include "ScreenshotFiles.h"

#include "assembly/AllGameTypes.h"
#include "game/Game.h"
#include "game/GlobalInit.h"
#include "track/Track.h"
#include "ui/UIScreenController.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"

#include <glm/glm.hpp>

#include <string>

namespace testing_support {

// The sum of the channels' differences.
inline int ColourDistance(const glm::ivec3& a, const glm::ivec3& b) {
    const glm::ivec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

class ShippedGameWindow : public DesktopFixture {
protected:
    void Build() override {
        lanebound::RegisterAllGameTypes(engine::ComponentRegistry::Shared());
        lanebound::GlobalInit::ForgetLaunch();
        ASSERT_NE(world().Get<engine::SceneLoader>().Load("Scenes/Loading"), nullptr);
    }
    void TearDown() override {
        engineInstance.reset();
        lanebound::GlobalInit::ForgetLaunch();
    }
    engine::desktop::FrameImage Shoot(const std::string& name) { return testing_support::Shoot(*engineInstance, *platform, name); }
    // The screen controller once the main menu is on top (within 90 frames), or nullptr.
    lanebound::UIScreenController* WaitForMenu() {
        using lanebound::UIScreenController;
        for (int frame = 0; frame < 90; ++frame) {
            if (UIScreenController* screens = UIScreenController::Instance(); screens && screens->GetTopScreenName() == "FrontUI") return screens;
            Frames(1);
        }
        return nullptr;
    }
    // Past the menu into a run on the ordinary track (no tutorial), the in-run display shown.
    lanebound::Game* StartRun() {
        using lanebound::UIScreenController;
        for (int frame = 0; frame < 60; ++frame) {
            if (UIScreenController* screens = UIScreenController::Instance(); screens && screens->GetTopScreenName() == "FrontUI") break;
            Frames(1);
        }
        lanebound::Game* game = lanebound::Game::Instance();
        if (!game) return nullptr;
        lanebound::Track::Instance()->tutorial = false;
        game->SetGameManager(true);
        game->StartNewRun(false);
        UIScreenController::Instance()->PushScreen("IngameUI");
        for (int frame = 0; frame < 5 * 60 && !game->IsInRunningMode(); ++frame) Frames(1);
        return game->IsInRunningMode() ? game : nullptr;
    }
};

} // namespace testing_support

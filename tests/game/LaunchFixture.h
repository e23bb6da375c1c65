// The shipped game started as the executable starts it, on the null backends, in a fresh data
// folder: the loading scene, which loads the game scene. Relaunch() is a new process on the same
// folder.
#pragma once

#include "assembly/AllGameTypes.h"
#include "game/GlobalInit.h"
#include "profile/Upgrades.h"
#include "profile/CharacterThemes.h"
#include "profile/Characters.h"
#include "profile/GameDataInfo.h"
#include "profile/Helmets.h"
#include "ui/UIScreenController.h"

#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace lanebound {

class LaunchFixture : public testing_support::TempDataDir, public ::testing::Test {
protected:
    LaunchFixture() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        RegisterAllGameTypes(engine::ComponentRegistry::Shared());
        ForgetLaunch();
    }
    ~LaunchFixture() override {
        _engine.reset();
        ForgetLaunch();
        GameDataInfo::ReplaceWithFresh();
    }

    // A new process: nothing has started up, no profile is in memory, no table is loaded.
    static void ForgetLaunch() {
        GlobalInit::ForgetLaunch();
        Characters::characterData.clear();
        Characters::characterOrder.clear();
        Helmets::helmData.clear();
        Helmets::helmOrder.clear();
        Upgrades::upgrades.clear();
    }

    // Starts the game as the executable does: the loading scene, which loads the game scene.
    void Launch() {
        engine::EngineConfig config;
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;
        _engine.reset();
        _engine = std::make_unique<engine::Engine>(config, std::make_unique<engine::NullPlatform>());
        ASSERT_NE(_engine->world().Get<engine::SceneLoader>().Load("Scenes/Loading"), nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _engine->Frame();
    }
    // Frames until the main menu is on top (at most a second).
    void UntilMenu() {
        for (int frame = 0; frame < 60; ++frame) {
            if (UIScreenController* screens = UIScreenController::Instance(); screens && screens->GetTopScreenName() == "FrontUI") return;
            Frames(1);
        }
        FAIL() << "the main menu never showed";
    }
    void Relaunch() {
        _engine.reset();
        ForgetLaunch();
        Launch();
    }
    engine::World& world() { return _engine->world(); }

    std::unique_ptr<engine::Engine> _engine;
};

} // namespace lanebound

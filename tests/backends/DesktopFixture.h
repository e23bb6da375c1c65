// The real engine on the desktop platform with a hidden window (SDL's offscreen driver: EGL on
// Mesa's software rasteriser, no X server), a fixed step and silent audio. Tests skip only where
// no OpenGL 3.3 context can be made at all.
#pragma once

#include "backends/sdl_gl/DemoScene.h"
#include "backends/sdl_gl/DesktopPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <cstdlib>
#include <memory>
#include <string>

namespace testing_support {

class DesktopFixture : public TempDataDir, public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // A caller's own choice (x11 under Xvfb, a real sound card) is kept.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::desktop::DesktopLaunch launch;
        launch.hiddenWindow = true;
        launch.fixedStep = 1.0f / 60.0f;
        launch.overrides.vsync = false;
        launch.overrides.width = WindowSize().x;
        launch.overrides.height = WindowSize().y;
        // Images are compared pixel by pixel: the scale must not follow the machine's load.
        launch.overrides.renderScale = engine::desktop::RenderScaleSetting{false, 1.0f};
        std::string error;
        auto made = engine::desktop::MakeDesktopPlatform(engine::EngineConfig{}, launch, error);
        if (!made && std::getenv("DISPLAY")) {
            // No EGL here: an X server (Xvfb) may still give a context.
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
            made = engine::desktop::MakeDesktopPlatform(engine::EngineConfig{}, launch, error);
        }
        if (!made) GTEST_SKIP() << "no OpenGL 3.3 context can be created here: " << error;
        platform = made.get();
        engine::EngineConfig config;
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;
        engineInstance = std::make_unique<engine::Engine>(config, std::move(made));
        Build();
    }
    // The window's size in pixels.
    virtual glm::ivec2 WindowSize() const { return {540, 960}; }
    // What the window shows: the seeded demo scene unless a fixture loads its own.
    virtual void Build() { scene = engine::desktop::DemoScene::Build(engineInstance->world(), 7); }

    engine::World& world() { return engineInstance->world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engineInstance->Frame();
    }

    std::unique_ptr<engine::Engine> engineInstance;
    engine::desktop::DesktopPlatform* platform = nullptr;
    engine::desktop::DemoScene::Built scene;
};

} // namespace testing_support

// A headless engine for tests: fixed 60 Hz clock, null platform, quiet console log.
#pragma once

#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

// Gives each test its own engine on a null platform that steps 1/60 s a frame. Frames drives it by
// hand, so 60 calls make one simulated second.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        auto platform = std::make_unique<engine::NullPlatform>(1.0f / 60.0f);
        // Taken before the move empties `platform`; do not use it once engineInstance is gone.
        nullPlatform = platform.get();
        engine::EngineConfig config;
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;
        engineInstance = std::make_unique<engine::Engine>(config, std::move(platform));
    }

    engine::World& world() { return engineInstance->world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engineInstance->Frame();
    }

    std::unique_ptr<engine::Engine> engineInstance;
    engine::NullPlatform* nullPlatform = nullptr;
};

} // namespace testing_support

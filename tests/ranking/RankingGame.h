// A headless game world with the ranking client pointed at a server, over one data folder that
// outlives it, so a test can quit the game and start it again.
#pragma once

#include "profile/GameDataInfo.h"
#include "ranking/DateManager.h"
#include "ranking/RankingTypes.h"
#include "ranking/TopRunManager.h"
#include "ranking/VekoCloud.h"

#include "support/TempFolder.h"

#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace lanebound::ranking_test {

class RankingGame {
public:
    explicit RankingGame(const std::filesystem::path& dataDir) : _dataDir(dataDir) {}
    ~RankingGame() { Quit(); }

    // Starts the game world with `url` as the ranking address (stored in the settings).
    void Start(const std::string& url) {
        Quit();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        DateManager::Reset();
        VekoCloud::Instance() = VekoCloud();
        auto platform = std::make_unique<engine::NullPlatform>(1.0f / 60.0f);
        nullPlatform = platform.get();
        engine::EngineConfig config;
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;
        config.dataDir = _dataDir.string();
        engineInstance = std::make_unique<engine::Engine>(config, std::move(platform));
        GameDataInfo::UseFolder(_dataDir);
        StartRanking(engineInstance->world(), &url, false);
    }
    // Ends the world the way quitting does: settings and profile reach the disk.
    void Quit() {
        if (!engineInstance) return;
        GameDataInfo::Instance().SaveIfDirty();
        engineInstance.reset();
        DateManager::Reset();
    }

    TopRunManager& manager() { return *TopRunManager::Instance(); }
    engine::SettingsStore& settings() { return engineInstance->world().Get<engine::SettingsStore>(); }

    // Steps frames (and sleeps a little of wall time) until `done`, for at most `wallSeconds`.
    bool Until(const std::function<bool()>& done, float wallSeconds = 10.0f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(wallSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            engineInstance->Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Frames of `seconds` each on the game's real-time clock, without waiting for the wall clock.
    void RealSeconds(float seconds, float step = 1.0f) {
        nullPlatform->SetFrameDelta(step);
        for (float t = 0.0f; t < seconds; t += step) engineInstance->Frame();
        nullPlatform->SetFrameDelta(1.0f / 60.0f);
    }
    bool Registered() {
        return Until([&] { return manager().hasRegister; });
    }

    std::unique_ptr<engine::Engine> engineInstance;
    engine::NullPlatform* nullPlatform = nullptr;

private:
    std::filesystem::path _dataDir;
};

} // namespace lanebound::ranking_test

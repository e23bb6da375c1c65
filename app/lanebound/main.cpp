// The game's executable. Headless runs step a fixed clock with a seed, so two runs with the same
// flags print the same summary.
#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "game/AllGameTypes.h"
#include "game/Game.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const char* PhaseName(lanebound::Game* game) {
    if (!game) return "no-game";
    if (game->IsInTopMenu.Get()) return "top-menu";
    if (game->IsInGame.Get()) return "in-run";
    return "start-up";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lanebound: a three-lane endless runner"};
    bool headless = false;
    int frames = 0;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string resourcesDir = LANEBOUND_RESOURCES_DIR;
    std::string scene = "Scenes/Game";
    app.add_flag("--headless", headless, "Run without a window on a fixed clock");
    app.add_option("--frames", frames, "Stop after this many frames (headless default: 600)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--data-dir", dataDir, "Folder for the save file and settings (default: the per-user data folder)");
    app.add_option("--resources", resourcesDir, "Folder the game data loads from");
    app.add_option("--scene", scene, "Scene to load at start");
    CLI11_PARSE(app, argc, argv);

    engine::EngineConfig config;
    config.seed = seed;
    config.dataDir = dataDir;
    config.resourcesDir = resourcesDir;
    lanebound::RegisterAllGameTypes(engine::ComponentRegistry::Shared());
    engine::Engine engine(config, std::make_unique<engine::NullPlatform>(config.fixedDeltaTime));

    if (!engine.world().Get<engine::SceneLoader>().Load(scene)) {
        engine::Log::Error("lanebound: could not load the scene \"" + scene + "\"");
        return 1;
    }
    engine.Run(frames > 0 ? frames : 600);

    std::printf("lanebound: frames=%d game_time=%.3f seed=%llu phase=%s objects=%zu\n", engine::Time::FrameCount(),
                engine::Time::GameTime(), static_cast<unsigned long long>(seed), PhaseName(lanebound::Game::Instance()),
                engine.world().ObjectCount());
    return 0;
}

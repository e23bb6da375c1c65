// The game's executable. Headless runs step a fixed clock with a seed, so two runs with the same
// flags print the same summary.
#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    CLI::App app{"Lanebound: a three-lane endless runner"};
    bool headless = false;
    int frames = 0;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string resourcesDir = LANEBOUND_RESOURCES_DIR;
    app.add_flag("--headless", headless, "Run without a window on a fixed clock");
    app.add_option("--frames", frames, "Stop after this many frames (0: until quit)")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--data-dir", dataDir, "Folder for the save file and settings");
    app.add_option("--resources", resourcesDir, "Folder the game data loads from");
    CLI11_PARSE(app, argc, argv);

    engine::EngineConfig config;
    config.seed = seed;
    config.dataDir = dataDir;
    config.resourcesDir = resourcesDir;
    engine::Engine engine(config, std::make_unique<engine::NullPlatform>(config.fixedDeltaTime));
    engine.Run(frames > 0 ? frames : 600);

    std::printf("lanebound: frames=%d game_time=%.3f seed=%llu\n", engine::Time::FrameCount(),
                engine::Time::GameTime(), static_cast<unsigned long long>(seed));
    return 0;
}

// libFuzzer target for scene files: the scene loader builds whatever the text describes out of
// every game component type on the headless platform and runs a few frames of it. Malformed
// text, unknown types and odd field values are refused or logged, never a crash.
#include "assembly/AllGameTypes.h"
#include "backends/null/NullPlatform.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setUp = [] {
        engine::Log::SetConsoleEnabled(false);
        lanebound::RegisterAllGameTypes(engine::ComponentRegistry::Shared());
        return true;
    }();
    (void)setUp;
    engine::EngineConfig config;
    config.resourcesDir = LANEBOUND_RESOURCES_DIR;
    config.dataDir = "/tmp/lanebound-scene-fuzz";
    engine::Engine engine(config, std::make_unique<engine::NullPlatform>(config.fixedDeltaTime));
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!engine.world().Get<engine::SceneLoader>().LoadFromText(text, "Scenes/Fuzz")) return 0;
    engine.Run(3);
    return 0;
}

// The runner's movement tuning: gravity, jump, lane change, roll and body size. One record, read
// from the file the runner template names ("Tuning/Runner"), that the runner, the autoplaying
// player's planner and the piece checker all move by; the defaults below hold when no data is read.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace lanebound {

struct RunnerTuning {
    // The runner's touch volume, a capsule standing on the feet; while rolling it is squeezed.
    struct Body {
        float radius = 3.0f;
        float height = 12.0f;
        float rollingHeight = 4.0f;
        float rollingControllerCenterY = 2.0f;
        float rollingTriggerCenterY = 4.0f;

        // Top of the touch volume above the feet, standing or rolling.
        float Top(bool rolling) const { return rolling ? rollingTriggerCenterY + rollingHeight * 0.5f : height; }
    };

    float gravity = 200.0f;                     // units/s²
    float jumpHeightNormal = 20.0f;             // units
    float verticalSpeed_jumpTolerance = -30.0f; // a jump is still accepted in the air above this speed
    float verticalFallSpeedLimit = -1.0f;       // below this an ungrounded runner counts as falling
    float characterChangeTrackLength = 30.0f;   // z a one-lane change takes at any speed
    float rollDuration = 0.6f;                  // s
    Body body;

    // Fills the members the JSON object names; false with a message naming the member otherwise
    // (the tuning is then unchanged).
    static bool Read(const nlohmann::json& j, RunnerTuning& tuning, std::string& error);
    // Reads a resource path through the world's resources; the defaults, with a logged error naming
    // the file and what is wrong, when it is missing or malformed.
    static RunnerTuning Load(engine::World& world, std::string_view path);
    // The same for a file on disk (tools and tests without a world).
    static RunnerTuning LoadFile(const std::string& path);
};

} // namespace lanebound

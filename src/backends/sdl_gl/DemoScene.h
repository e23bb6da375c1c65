// A seeded demonstration scene for the desktop renderer, independent of the game: three lanes of
// rails and sleepers, trains, barriers, ramps, spinning coins, a runner with a blob shadow, poles
// and trees, a particle plume, sky gradient and fog, and a small widget screen (panel, label,
// progress bar, radial fill, a pulsing button). Screenshot tests, the frame benchmark and
// `lanebound --demo` draw it.
#pragma once

#include <cstdint>

namespace engine {
class Camera;
class GameObject;
class World;
} // namespace engine

namespace engine::desktop {

class DemoScene {
public:
    // The layer the roadside props are on; the camera culls it beyond PROP_CULL_DISTANCE.
    static constexpr int PROP_LAYER = 9;
    static constexpr float PROP_CULL_DISTANCE = 90.0f;

    struct Built {
        Camera* camera = nullptr;
        // A plain red block in the middle lane close to the camera, unlit, so its colour is exact.
        GameObject* marker = nullptr;
        GameObject* playButton = nullptr;
        int renderers = 0;
    };

    // Builds the scene into the world's active scene. extraProps adds that many more scattered
    // roadside objects (benchmarks).
    static Built Build(World& world, std::uint64_t seed = 1, int extraProps = 0);
};

} // namespace engine::desktop

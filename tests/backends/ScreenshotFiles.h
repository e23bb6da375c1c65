// Screenshots of the desktop window for the tests: one frame read back and saved as a PNG next to
// the tests' data folder in the build folder, and its pixels.
#pragma once

#include "backends/sdl_gl/DesktopPlatform.h"
#include "backends/sdl_gl/PngWriter.h"
#include "engine/app/Engine.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

// The data folder the test runner gave, read before any fixture points it at a temp folder.
inline const char* const RUNNER_DATA_DIR = std::getenv("LANEBOUND_DATA_DIR");

inline std::filesystem::path ShotFolder() {
    // Next to the tests' data folder inside the build folder, or here when run by hand.
    std::filesystem::path folder =
        RUNNER_DATA_DIR ? std::filesystem::path(RUNNER_DATA_DIR).parent_path() / "screenshots" : "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

inline glm::ivec3 Pixel(const engine::desktop::FrameImage& image, int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * image.width + x) * 3;
    return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

// Runs one frame, reads it back and saves it under `name`.
inline engine::desktop::FrameImage Shoot(engine::Engine& engine, engine::desktop::DesktopPlatform& platform,
                                         const std::string& name) {
    platform.CaptureNextFrame();
    engine.Frame();
    engine::desktop::FrameImage image = platform.Capture();
    EXPECT_TRUE(engine::desktop::PngWriter::Write(ShotFolder() / name, image.width, image.height, image.rgb));
    return image;
}

} // namespace testing_support

// The real engine drawing the seeded demo scene with OpenGL on Mesa's software rasteriser, read
// back and saved as PNG files in the build folder. Skips only where no GL context can be made.
#include "DesktopFixture.h"
#include "ScreenshotFiles.h"

#include "backends/sdl_gl/GlRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

using engine::desktop::FrameImage;
using testing_support::Pixel;

float MeanBrightness(const FrameImage& image) {
    double sum = 0.0;
    for (std::uint8_t c : image.rgb) sum += c;
    return static_cast<float>(sum / image.rgb.size());
}

class ScreenshotTest : public testing_support::DesktopFixture {
protected:
    FrameImage Shoot(const std::string& name) { return testing_support::Shoot(*engineInstance, *platform, name); }

};

TEST_F(ScreenshotTest, TheDemoSceneShowsSkyObjectsAndWidgets) {
    for (int i = 0; i < 5; ++i) engineInstance->Frame();
    const FrameImage image = Shoot("demo_scene.png");
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    ASSERT_NE(platform->Renderer(), nullptr);
    EXPECT_TRUE(platform->Renderer()->Ready()) << platform->Renderer()->Error();

    // The top rows are the sky gradient's top colour (0.22, 0.45, 0.9).
    for (int x : {10, 270, 530}) {
        const glm::ivec3 sky = Pixel(image, x, 3);
        EXPECT_NEAR(sky.r, 56, 6);
        EXPECT_NEAR(sky.g, 115, 6);
        EXPECT_NEAR(sky.b, 230, 6);
    }
    // Lower down the gradient lightens towards its bottom colour.
    EXPECT_GT(Pixel(image, 10, 300).g, Pixel(image, 10, 3).g);

    // The unlit red marker is where the camera puts it.
    const glm::vec3 at = scene.camera->WorldToScreenPoint(scene.marker->transform().Position());
    const glm::ivec3 marker = Pixel(image, static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y));
    EXPECT_GT(marker.r, 240);
    EXPECT_LT(marker.g, 15);
    EXPECT_LT(marker.b, 15);

    // A scene of many lit surfaces, fog, text and widgets has many colours.
    std::set<int> colours;
    for (std::size_t i = 0; i < image.rgb.size(); i += 3) {
        colours.insert(image.rgb[i] << 16 | image.rgb[i + 1] << 8 | image.rgb[i + 2]);
    }
    EXPECT_GT(colours.size(), 500u);

    const engine::desktop::GlRenderBackend::Stats& stats = platform->Renderer()->LastStats();
    EXPECT_GT(stats.instances, 500);
    EXPECT_LT(stats.drawCalls, 40); // instanced: a handful of draws for hundreds of objects
    EXPECT_GT(stats.culled, 0);    // far props beyond their layer's distance
    EXPECT_GT(stats.particles, 0);
    EXPECT_GT(stats.uiItems, 5);
}

TEST_F(ScreenshotTest, TheCamerasWhiteFlashBrightensTheWholeImage) {
    for (int i = 0; i < 3; ++i) engineInstance->Frame();
    const FrameImage plain = Shoot("demo_plain.png");
    auto flash = std::make_shared<engine::Material>("Flash", "Hidden/Tint");
    flash->SetFloat("_TintValue", 0.6f);
    scene.camera->overlayMaterial = flash;
    const FrameImage flashed = Shoot("demo_flash.png");
    EXPECT_GT(MeanBrightness(flashed), MeanBrightness(plain) + 30.0f);
    // The flash covers the camera image, including the sky at the top.
    EXPECT_GT(Pixel(flashed, 270, 3).r, 170);
}

// At half render scale the cameras draw a quarter of the pixels, stretched over the whole game
// area: the same picture, softer, with the widgets still at the window's resolution. The streamed
// buffers keep the storage the first frames gave them, whatever the scale.
TEST_F(ScreenshotTest, HalfRenderScaleShowsTheSamePictureFromASmallerImage) {
    for (int i = 0; i < 3; ++i) engineInstance->Frame();
    const FrameImage full = Shoot("demo_full_scale.png");
    engine::desktop::GlRenderBackend& renderer = *platform->Renderer();
    const int allocations = renderer.StreamAllocations();
    platform->SetRenderScale({false, 0.5f});
    for (int i = 0; i < 30; ++i) engineInstance->Frame();
    const FrameImage half = Shoot("demo_half_scale.png");
    EXPECT_EQ(renderer.SceneTarget().width, 270);
    EXPECT_EQ(renderer.SceneTarget().height, 480);
    ASSERT_EQ(half.width, full.width);
    ASSERT_EQ(half.height, full.height);
    EXPECT_NEAR(MeanBrightness(half), MeanBrightness(full), 4.0f);
    for (int x : {10, 270, 530}) {
        EXPECT_NEAR(Pixel(half, x, 3).b, Pixel(full, x, 3).b, 6) << "the sky reaches the top at x " << x;
    }
    EXPECT_EQ(renderer.StreamAllocations(), allocations) << "streamed buffers were reallocated while drawing";

    platform->SetRenderScale({false, 1.0f});
    engineInstance->Frame();
    EXPECT_EQ(renderer.SceneTarget().width, 540);
}

} // namespace

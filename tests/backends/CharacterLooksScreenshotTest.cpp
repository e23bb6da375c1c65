// The characters on screen in the shipped game's hidden window: the nine side by side as the
// character screen shows them (one image, "screenshots/characters_side_by_side.png", each shot
// also on its own), a crash with its burst of sparks and the dizzy stars over the runner's head,
// and a flight with the flypack's flames under it.
#include "ShippedGameWindow.h"

#include "player/Character.h"
#include "presentation/CharacterRenderingEffects.h"
#include "presentation/MenuAvatar.h"
#include "profile/Characters.h"
#include "ui/CharacterScreen.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <vector>

namespace lanebound {
namespace {

using engine::desktop::FrameImage;
using testing_support::ColourDistance;
using testing_support::Pixel;

// The part of the screen the character screen shows its character in (pixels of the 540 x 960 window).
constexpr int BOX_X = 150, BOX_Y = 205, BOX_W = 240, BOX_H = 265;

class CharacterLooksScreenshotTest : public testing_support::ShippedGameWindow {
protected:
    static std::vector<std::uint8_t> Crop(const FrameImage& image) {
        std::vector<std::uint8_t> out;
        for (int y = BOX_Y; y < BOX_Y + BOX_H; ++y) {
            const auto row = image.rgb.begin() + (static_cast<std::ptrdiff_t>(y) * image.width + BOX_X) * 3;
            out.insert(out.end(), row, row + BOX_W * 3);
        }
        return out;
    }
    // Pixels of the box that differ clearly from the same box without the character.
    static std::vector<bool> Figure(const std::vector<std::uint8_t>& shot, const std::vector<std::uint8_t>& empty) {
        std::vector<bool> mask(shot.size() / 3);
        for (std::size_t i = 0; i < mask.size(); ++i) {
            const glm::ivec3 a(shot[i * 3], shot[i * 3 + 1], shot[i * 3 + 2]), b(empty[i * 3], empty[i * 3 + 1], empty[i * 3 + 2]);
            mask[i] = ColourDistance(a, b) > 60;
        }
        return mask;
    }
    static glm::vec2 OnScreen(const FrameImage& image, const glm::vec3& world) {
        const glm::vec3 v = engine::Camera::Main()->WorldToViewportPoint(world);
        return {v.x * static_cast<float>(image.width), (1.0f - v.y) * static_cast<float>(image.height)};
    }
    // Pixels near `at` (within `radius`) within `tolerance` of the colour.
    static int PixelsNear(const FrameImage& image, glm::vec2 at, int radius, const glm::ivec3& colour, int tolerance) {
        int count = 0;
        for (int y = std::max(0, static_cast<int>(at.y) - radius); y < std::min(image.height, static_cast<int>(at.y) + radius); ++y) {
            for (int x = std::max(0, static_cast<int>(at.x) - radius); x < std::min(image.width, static_cast<int>(at.x) + radius); ++x) {
                count += ColourDistance(Pixel(image, x, y), colour) < tolerance;
            }
        }
        return count;
    }
};

TEST_F(CharacterLooksScreenshotTest, TheNineCharactersSideBySideOnTheCharacterScreen) {
    UIScreenController* screens = WaitForMenu();
    ASSERT_NE(screens, nullptr);
    screens->PushScreen(CharacterScreen::SCREEN_NAME);
    auto* screen = dynamic_cast<CharacterScreen*>(screens->GetScreenFromCache(CharacterScreen::SCREEN_NAME));
    ASSERT_NE(screen, nullptr);
    Frames(3);
    MenuAvatar* avatar = MenuAvatar::Of(world());
    ASSERT_NE(avatar, nullptr);
    ASSERT_TRUE(avatar->Shown());

    std::vector<std::vector<std::uint8_t>> crops;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Characters::characterOrder.size(); ++i) {
        Frames(20);
        names.push_back(avatar->ShownModel());
        crops.push_back(Crop(Shoot("character_" + avatar->ShownModel() + ".png")));
        screen->OnArrowClick(+1);
    }
    ASSERT_EQ(crops.size(), 9u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 9u) << "the arrows showed a character twice";
    avatar->Hide();
    Frames(2);
    const std::vector<std::uint8_t> empty = Crop(Shoot("character_none.png"));
    screens->BackToPrevious();

    // One image of the nine side by side.
    std::vector<std::uint8_t> side(static_cast<std::size_t>(BOX_W) * 9 * BOX_H * 3);
    for (int c = 0; c < 9; ++c) {
        for (int y = 0; y < BOX_H; ++y) {
            std::copy_n(crops[static_cast<std::size_t>(c)].begin() + static_cast<std::ptrdiff_t>(y) * BOX_W * 3, BOX_W * 3,
                        side.begin() + (static_cast<std::ptrdiff_t>(y) * BOX_W * 9 + c * BOX_W) * 3);
        }
    }
    EXPECT_TRUE(engine::desktop::PngWriter::Write(testing_support::ShotFolder() / "characters_side_by_side.png", BOX_W * 9, BOX_H, side));

    // Each stands in the box, and no two have the same silhouette.
    std::vector<std::vector<bool>> figures;
    for (std::size_t c = 0; c < crops.size(); ++c) {
        figures.push_back(Figure(crops[c], empty));
        const auto shown = std::count(figures.back().begin(), figures.back().end(), true);
        EXPECT_GT(shown, BOX_W * BOX_H / 12) << names[c] << " is not in the box";
        EXPECT_LT(shown, BOX_W * BOX_H * 2 / 3) << names[c] << " overflows the box";
    }
    for (std::size_t a = 0; a < figures.size(); ++a) {
        for (std::size_t b = a + 1; b < figures.size(); ++b) {
            int differ = 0;
            for (std::size_t i = 0; i < figures[a].size(); ++i) differ += figures[a][i] != figures[b][i];
            EXPECT_GT(differ, 400) << names[a] << " and " << names[b] << " have one silhouette";
        }
    }
}

TEST_F(CharacterLooksScreenshotTest, ACrashBurstsInSparksAndLeavesTheRunnerDizzy) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    Character& runner = *game->Character();
    bool crashed = false;
    auto handle = runner.OnCriticalHit.Subscribe([&](BasePlayer::CriticalHitType) { crashed = true; });
    // Nobody steers: the runner runs into the first obstacle in its lane.
    for (int frame = 0; frame < 60 * 60 && !crashed; ++frame) Frames(1);
    runner.OnCriticalHit.Unsubscribe(&handle);
    ASSERT_TRUE(crashed);
    Frames(4);
    auto* effects = runner.gameObject().GetComponent<CharacterRenderingEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_TRUE(effects->IsStumbleActive());
    EXPECT_GT(effects->crashBurst->ParticleCount(), 20);
    const FrameImage shot = Shoot("crash.png");
    // Pale sparks (unlike the barriers' orange and the coins' gold) around the crash, and yellow
    // stars over the head.
    EXPECT_GT(PixelsNear(shot, OnScreen(shot, effects->crashBurst->transform().Position()), 120, {0xFF, 0xF3, 0xB0}, 60), 150)
        << "no burst around the crash";
    int stars = 0;
    const glm::vec2 head = OnScreen(shot, effects->stars->transform().Position());
    for (int y = static_cast<int>(head.y) - 40; y < static_cast<int>(head.y) + 40; ++y) {
        for (int x = static_cast<int>(head.x) - 60; x < static_cast<int>(head.x) + 60; ++x) {
            const glm::ivec3 p = Pixel(shot, x, y);
            stars += p.r > 200 && p.g > 170 && p.b < 110;
        }
    }
    EXPECT_GT(stars, 25) << "no stars over the runner's head";
}

TEST_F(CharacterLooksScreenshotTest, AFlightShowsTheFlypackOnTheRunnersBackWithItsFlames) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    game->StartFlypack();
    Frames(150);
    ASSERT_TRUE(game->IsInFlypackMode());
    auto* effects = game->Character()->gameObject().GetComponent<CharacterRenderingEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_TRUE(effects->FlamesShown());
    const FrameImage shot = Shoot("flight_flames.png");
    // The flames trail down and back from the thrusters: their orange (not the shirt's, nor the
    // coins' gold) under the runner's feet.
    const glm::vec2 feet = OnScreen(shot, game->Character()->Position());
    int flames = 0;
    for (int y = static_cast<int>(feet.y) + 10; y < std::min(shot.height, static_cast<int>(feet.y) + 250); ++y) {
        for (int x = static_cast<int>(feet.x) - 60; x < static_cast<int>(feet.x) + 60; ++x) {
            flames += ColourDistance(Pixel(shot, x, y), {0xFF, 0x9A, 0x1F}) < 45;
        }
    }
    EXPECT_GT(flames, 60) << "no flames";
}

} // namespace
} // namespace lanebound

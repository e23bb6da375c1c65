// The shipped game's in-run display in a hidden OpenGL window with two power-ups running: the
// runner wears the helmet, a timer bar for it and one for double score stand at the top left
// (newest on top), and the helmet button shows the helmets left. Saved as ingame_powerups.png in
// the build folder. Skips only where no GL context can be made.
#include "ShippedGameWindow.h"

#include "game/Game.h"
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/DoubleScore.h"
#include "powerups/Helmet.h"
#include "profile/GameDataInfo.h"

namespace lanebound {
namespace {

using engine::desktop::FrameImage;
using testing_support::ColourDistance;
using testing_support::Pixel;

class InRunPowerupsScreenshotTest : public testing_support::ShippedGameWindow {};

TEST_F(InRunPowerupsScreenshotTest, TwoTimerBarsAndTheHelmetButtonOverARunWithTheHelmetOn) {
    // A player past the tutorial, so the helmet button shows.
    GameDataInfo::Instance().SetTutorialCompleted(true);
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    // Past the first coin line, so no coin stands between the camera and the runner's head.
    Frames(120);
    GameDataInfo::Instance().SetCurrentHelmet(Helmets::HelmType::sunset);
    ASSERT_NE(Helmet::Instance(), nullptr);
    game->Attachment().Add(*Helmet::Instance());
    Frames(30);
    ASSERT_NE(DoubleScore::Instance(), nullptr);
    game->Attachment().Add(*DoubleScore::Instance());
    Frames(60);
    ASSERT_TRUE(Helmet::Instance()->isActive);
    const FrameImage shot = Shoot("ingame_powerups.png");
    ASSERT_EQ(shot.width, 540);
    // The bars are 330 x 70 canvas units (half that in pixels) from 205 units right of the left
    // edge, the first centred 290 units down, the next 84 below; each time bar fills from the left
    // 23 units under its bar's centre: double score's pink on top, the helmet's blue below.
    EXPECT_LT(ColourDistance(Pixel(shot, 40, 156), {255, 61, 139}), 90) << "no double-score bar";
    EXPECT_LT(ColourDistance(Pixel(shot, 40, 198), {63, 169, 245}), 90) << "no helmet bar";
    // The helmet button's dark disc at the bottom right, 140 and 200 units in from the corner.
    const glm::ivec3 button = Pixel(shot, 540 - 70, 960 - 100 + 30);
    EXPECT_LT(button.r + button.g + button.b, 3 * 150) << "no helmet button";
}

} // namespace
} // namespace lanebound

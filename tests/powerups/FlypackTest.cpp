// The flypack in the shipped game: a flight rises to its height over a coin trail, ignores up and
// down, changes lane, pauses the timed power-ups, and drops the runner onto the landing piece,
// back in the run.
#include "ShippedRun.h"

#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameStats.h"
#include "game/Running.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/CharacterAttachment.h"
#include "powerups/Flypack.h"
#include "track/SpawnObject.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackObject.h"
#include "track/pickups/IPickup.h"
#include "track/pickups/InAirCoinsManager.h"
#include "profile/GameDataInfo.h"
#include "profile/Settings.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace lanebound {
namespace {

// A timed power-up that asks to stand still in flight and runs until stopped.
struct PausedInFlight : CharacterAttachment {
    engine::Routine Begin() override {
        for (;;) co_yield engine::Routine::NextFrame;
    }
    bool ShouldPauseInFlypack() const override { return true; }
};

class FlypackTest : public ShippedRun {
protected:
    void StartFlightRun() {
        StartRun();
        flypack = game ? game->Flypack() : nullptr;
        ASSERT_NE(flypack, nullptr) << "the shipped scene has a flypack";
    }

    Flypack* flypack = nullptr;
};

TEST_F(FlypackTest, AFlightRisesOverItsCoinTrailAndLandsOnTheLandingPiece) {
    StartFlightRun();
    auto& pausing = world().CreateGameObject("PausedInFlight").AddComponent<PausedInFlight>();
    game->Attachment().Add(pausing);
    Frames(1);
    const int pickedBefore = game->stats->pickedUpPowerups();

    game->StartFlypack();
    Frames(1);
    ASSERT_TRUE(game->IsInFlypackMode());
    EXPECT_TRUE(flypack->isActive);
    EXPECT_EQ(game->stats->pickedUpPowerups(), pickedBefore + 1);
    ASSERT_NE(flypack->Powerup, nullptr);
    EXPECT_NEAR(flypack->Powerup->timeLeft, 8.0f, 0.1f) << "the first tier's flypack time from the upgrade data";
    EXPECT_TRUE(pausing.isPause()) << "timed power-ups stand still in flight";
    EXPECT_FALSE(runner->characterCollider->Enabled()) << "nothing is collected during the take-off";
    EXPECT_FALSE(runner->Controller()->Enabled()) << "nothing blocks the runner in the air";
    const TrackPiece* landing = Track::Instance()->jetpackLandingPiece;
    ASSERT_NE(landing, nullptr);
    const float landingZ = landing->transform().Position().z;
    EXPECT_GT(landingZ, runner->z + flypack->flypackSpeed * 8.0f) << "the flight pieces cover the flight";

    // The take-off: at flight height, the camera above and behind, the trail laid ahead.
    Frames(95);
    EXPECT_NEAR(runner->Position().y, flypack->flyHeight, 0.01f);
    EXPECT_TRUE(runner->characterCollider->Enabled());
    const CharacterCamera* camera = game->characterCamera;
    EXPECT_GT(camera->position.y, runner->Position().y);
    EXPECT_LT(camera->position.z, runner->z);
    ASSERT_FALSE(flypack->coinsManager->objs.empty());
    for (const SpawnObject* coin : flypack->coinsManager->objs) {
        EXPECT_NEAR(coin->transform().Position().y, flypack->flyHeight, 0.01f);
        EXPECT_GT(coin->transform().Position().z, runner->z - flypack->flypackSpeed * 2.0f);
    }

    // Up and down do nothing; a side swipe changes lane.
    const int lane = runner->trackIndexTarget;
    flypack->HandleSwipe(SwipeDir::Up);
    flypack->HandleSwipe(SwipeDir::Down);
    Frames(1);
    EXPECT_NEAR(runner->Position().y, flypack->flyHeight, 0.01f);
    EXPECT_FALSE(runner->IsRolling());
    flypack->HandleSwipe(lane == 0 ? SwipeDir::Right : SwipeDir::Left);
    Frames(30);
    EXPECT_NE(runner->trackIndexTarget, lane);

    // A pause holds the flight where it is, its timer included.
    const float pausedAt = runner->z;
    const float timeLeft = flypack->Powerup->timeLeft;
    game->TriggerPause(true, false);
    Frames(60);
    EXPECT_EQ(runner->z, pausedAt);
    EXPECT_EQ(flypack->Powerup->timeLeft, timeLeft);
    EXPECT_TRUE(game->IsInFlypackMode());
    game->TriggerPause(false, false);
    Frames(1);
    EXPECT_GT(runner->z, pausedAt);

    // The flight ends short of the landing piece and the runner comes down onto it, running.
    ASSERT_TRUE(Until([this] { return !game->IsInFlypackMode(); }, 12.0f));
    EXPECT_TRUE(game->IsInRunningMode());
    EXPECT_FALSE(flypack->isActive);
    EXPECT_LT(runner->z, landingZ);
    EXPECT_GT(runner->z, landingZ - 2.0f * flypack->stopBeforeLandingChunkDistance * game->NormalizedGameSpeed());
    EXPECT_TRUE(flypack->coinsManager->objs.empty()) << "the trail goes back to its pool";
    EXPECT_FALSE(pausing.isPause());
    EXPECT_GT(game->stats->coinsWithFlypack(), 0);
    ASSERT_TRUE(Until([this] { return runner->Controller()->IsGrounded(); }, 3.0f));
    EXPECT_GE(runner->z, landingZ) << "it lands on the landing piece";
    Frames(60);
    EXPECT_FALSE(EndlessManager::Instance()->isDead);
    EXPECT_TRUE(game->IsInRunningMode());
}

// The flight pieces are all laid at take-off, so nothing is laid for a long while: what the
// flight leaves far behind is recycled all the same, as running would.
TEST_F(FlypackTest, ALongFlightRecyclesThePiecesItLeavesBehind) {
    StartFlightRun();
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.SetCurrentCharacterAttributeTier(profile.currentCharacter(), AttributeType::FP, 5);
    game->StartFlypack();
    const Track* track = Track::Instance();
    float farthestBehind = 0.0f;
    while (game->IsInFlypackMode() && runner->z < 20000.0f) {
        Frames(1);
        for (const TrackPiece* piece : track->ActiveTrackPieces()) {
            farthestBehind = std::max(farthestBehind, runner->z - (piece->transform().Position().z + piece->zSize));
        }
    }
    EXPECT_GT(runner->z, 2.0f * track->cleanUpDistance) << "a flight long enough to leave pieces far behind";
    EXPECT_LT(farthestBehind, track->cleanUpDistance + 10.0f);
}

} // namespace
} // namespace lanebound

namespace lanebound {
namespace {

// The head start: a wider view while it flies (tweened over a second), its turbo events near the
// end of the flight, and the running view again after the landing; not a picked-up power-up.
TEST_F(FlypackTest, AHeadStartWidensTheViewWhileItFliesAndNarrowsItAgainAfterTheLanding) {
    StartFlightRun();
    engine::Camera* camera = game->characterCamera->Camera();
    ASSERT_NE(camera, nullptr);
    const float running = game->Running()->cameraFOV / camera->Aspect();
    const float wide = (game->Running()->cameraFOV + flypack->megaHeadstartFOV) / camera->Aspect();
    ASSERT_NEAR(camera->fieldOfView, running, 1e-3f);
    int activated = 0, buttonsHidden = 0, deactivated = 0;
    flypack->OnActivateTurboHeadstart.Subscribe([&activated] { ++activated; });
    flypack->OnHidTurboHeadstartButtons.Subscribe([&buttonsHidden] { ++buttonsHidden; });
    flypack->OnDeactivateTurboHeadstart.Subscribe([&deactivated] { ++deactivated; });
    const int pickedBefore = game->stats->pickedUpPowerups();

    EndlessManager::Instance()->Megaheadstart();
    Frames(1);
    ASSERT_TRUE(game->IsInFlypackMode());
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(game->stats->pickedUpPowerups(), pickedBefore);
    Frames(30);
    EXPECT_GT(camera->fieldOfView, running + 0.25f * (wide - running));
    EXPECT_LT(camera->fieldOfView, wide);
    Frames(40);
    EXPECT_NEAR(camera->fieldOfView, wide, 1e-3f);
    EXPECT_EQ(buttonsHidden + deactivated, 0);

    ASSERT_TRUE(Until([this] { return !game->IsInFlypackMode(); }, 20.0f));
    EXPECT_GT(buttonsHidden, deactivated) << "the buttons go at 80 % of the flight, the turbo at 90 %";
    EXPECT_GT(deactivated, 0);
    Frames(70);
    EXPECT_TRUE(game->IsInRunningMode());
    EXPECT_NEAR(camera->fieldOfView, running, 1e-3f);
}

// With reduced motion the head start's view widens a third as far as it would, like the other
// field-of-view punches, and narrows back to the running view all the same.
TEST_F(FlypackTest, WithReducedMotionAHeadStartWidensTheViewAThirdAsFar) {
    StartFlightRun();
    // Once the game has read its stored settings.
    Settings::SetReducedMotion(true);
    struct Restore {
        ~Restore() { Settings::SetReducedMotion(false); }
    } restore;
    engine::Camera* camera = game->characterCamera->Camera();
    ASSERT_NE(camera, nullptr);
    const float running = game->Running()->cameraFOV / camera->Aspect();
    const float softened = (game->Running()->cameraFOV + flypack->megaHeadstartFOV * Settings::REDUCED_FOV_SHARE) / camera->Aspect();
    EndlessManager::Instance()->Megaheadstart();
    Frames(70);
    ASSERT_TRUE(game->IsInFlypackMode());
    EXPECT_NEAR(camera->fieldOfView, softened, 1e-3f);
    ASSERT_TRUE(Until([this] { return !game->IsInFlypackMode(); }, 20.0f));
    Frames(70);
    EXPECT_NEAR(camera->fieldOfView, running, 1e-3f);
}

// The head start's turbo pickups: three groups 75 units in front of the last flight piece laid,
// one a lane at the flight's height, each showing a variant of its own; the runner collects the
// one in its lane, and the menu's staging hides them again. An ordinary flight places none.
TEST_F(FlypackTest, AHeadStartPlacesThreeDifferentTurboPickupsOneALaneBeforeItsLastFlightPiece) {
    StartFlightRun();
    for (const engine::GameObject* group : flypack->TurboHeadstartPickups) {
        ASSERT_NE(group, nullptr) << "the shipped flypack makes its three turbo pickup groups";
        EXPECT_FALSE(group->ActiveSelf());
    }
    flypack->PlacePickups(runner->z + 500.0f);
    for (const engine::GameObject* group : flypack->TurboHeadstartPickups) EXPECT_FALSE(group->ActiveSelf()) << "not a head start";

    EndlessManager::Instance()->Megaheadstart();
    Frames(1);
    ASSERT_TRUE(game->IsInFlypackMode());
    float lastFlightZ = -1e9f;
    for (const TrackPiece* piece : game->track->ActiveTrackPieces()) {
        if (piece->zMaximum == -1.0f) lastFlightZ = std::max(lastFlightZ, piece->transform().Position().z);
    }
    ASSERT_GT(lastFlightZ, runner->z) << "the head start laid flight pieces";
    std::vector<std::string> variants;
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::GameObject* group = flypack->TurboHeadstartPickups[i];
        EXPECT_TRUE(group->ActiveSelf());
        const glm::vec3 at = group->transform().Position();
        EXPECT_FLOAT_EQ(at.x, 20.0f * static_cast<float>(i) - 20.0f);
        EXPECT_FLOAT_EQ(at.y, flypack->flyHeight - 5.0f);
        EXPECT_FLOAT_EQ(at.z, lastFlightZ - 75.0f);
        const TrackObject* shown = flypack->ShownTurboPickups()[i];
        ASSERT_NE(shown, nullptr);
        variants.push_back(shown->gameObject().Name());
        for (const TrackObject* variant : flypack->pickupLists[i]) {
            EXPECT_EQ(variant->gameObject().ActiveSelf(), variant == shown) << variant->gameObject().Name();
        }
    }
    std::sort(variants.begin(), variants.end());
    EXPECT_EQ(std::unique(variants.begin(), variants.end()), variants.end()) << "three different variants";

    const int lane = runner->trackIndexTarget;
    ASSERT_TRUE(Until([this] { return !game->IsInFlypackMode(); }, 20.0f));
    for (int i = 0; i < 3; ++i) {
        const IPickup* pickup = flypack->ShownTurboPickups()[static_cast<std::size_t>(i)]->gameObject().GetComponent<IPickup>();
        ASSERT_NE(pickup, nullptr);
        EXPECT_EQ(pickup->CanPickup(), i != lane) << "group " << i << ", runner in lane " << lane;
    }

    game->StageMenuSequence();
    for (const engine::GameObject* group : flypack->TurboHeadstartPickups) EXPECT_FALSE(group->ActiveSelf());
    for (const TrackObject* shown : flypack->ShownTurboPickups()) EXPECT_EQ(shown, nullptr);
}

} // namespace
} // namespace lanebound

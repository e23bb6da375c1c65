// The game controller through real frames on the null backends: the frame order, the sequences,
// touches into swipes and taps, pause, and the advert rewards.
#include "assembly/AllGameTypes.h"
#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameScreens.h"
#include "game/GameStats.h"
#include "game/RaceManager.h"
#include "game/Revive.h"
#include "game/Running.h"
#include "game/SwipeReader.h"
#include "missions/TasksManager.h"
#include "platform/ZorvelSdk.h"
#include "platform/ZorvelSdkListener.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "player/Speed.h"
#include "powerups/CharacterAttachment.h"
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/Flypack.h"
#include "profile/Characters.h"
#include "profile/GameDataInfo.h"
#include "profile/Settings.h"
#include "track/Track.h"
#include "ui/UIScreenController.h"
#include "ui/UiGameScreens.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/ScopedSubscription.h"
#include "support/TempDataDir.h"

#include <cmath>
#include <string>
#include <vector>

namespace lanebound {
namespace {

// One log shared by the recording components below, so their entries show the order of calls
// within a frame. It outlives a single test, so the fixture clears it, and tests clear it again
// just before the frames they examine.
std::vector<std::string> calls;

// The recording classes note the call first and then run the real method, so the game behaves as
// usual while its order is observed.
struct CountingSpeed : Speed {
    void OnUpdate() override {
        calls.push_back("speed");
        Speed::OnUpdate();
    }
};

struct CountingStats : GameStats {
    void UpdatePowerupTimes(float deltaTime) override {
        calls.push_back("stats");
        GameStats::UpdatePowerupTimes(deltaTime);
    }
};

struct RecordingTrack : Track {
    // Replaces the real track laying altogether, so no pieces are needed in the scene. A value of
    // -1 means that it was never asked.
    void LayTrackPieces(float z) override { requestedZ = z; }
    float requestedZ = -1.0f;
};

struct CountingAttachment : CharacterAttachment {
    // The loop never ends by itself, so the log gains one entry for every frame in which the game
    // steps its attachments.
    engine::Routine Begin() override {
        for (;;) {
            calls.push_back("attachment");
            co_yield engine::Routine::NextFrame;
        }
    }
};

// A character state whose loop reads touches like the real ones and records what reaches it.
struct CountingState : CharacterState {
    // Touches reach a state only because its loop asks for them through HandleControls. A state
    // that leaves this out would never have its swipe or double-tap handler called by the game.
    engine::Routine Begin() override {
        for (;;) {
            calls.push_back("state");
            Game::Instance()->HandleControls();
            co_yield engine::Routine::NextFrame;
        }
    }
    void HandleSwipe(SwipeDir dir) override { swipes.push_back(dir); }
    void HandleDoubleTap() override { ++doubleTaps; }
    std::vector<SwipeDir> swipes;
    int doubleTaps = 0;
};

constexpr glm::vec2 CENTRE{270.0f, 480.0f};

class GameTest : public testing_support::EngineFixture {
protected:
    GameTest() {
        // The game reaches the screen controller below through the screens' side of GameScreens.
        GameScreens::Set(&UiGameScreens::Shared());
        // The log and the profile are shared by the whole process. Both start afresh here, so that
        // no test sees what an earlier one left.
        calls.clear();
        GameDataInfo::ReplaceWithFresh();
        world().BeginBuild();
        auto& cameraObject = world().CreateGameObject("ChaseCamera");
        // The tag marks this camera as the main one, and the menu tests then expect the game to
        // place it.
        cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<CharacterCamera>();
        auto& runner = world().CreateGameObject("Character");
        runner.AddComponent<CountingSpeed>();
        controller = &runner.AddComponent<engine::CharacterController>();
        character = &runner.AddComponent<Character>();
        auto& flow = world().CreateGameObject("Flow");
        track = &flow.AddComponent<RecordingTrack>();
        running = &flow.AddComponent<Running>();
        endless = &flow.AddComponent<EndlessManager>();
        flow.AddComponent<RaceManager>();
        flow.AddComponent<Revive>();
        flow.AddComponent<CountingStats>();
        screens = &flow.AddComponent<UIScreenController>();
        state = &flow.AddComponent<CountingState>();
        attachmentComponent = &flow.AddComponent<CountingAttachment>();
        // The game object is added last, when everything it works with is already in the scene.
        // The first test relies on it having found those components before any frame has run.
        game = &world().CreateGameObject("Game").AddComponent<Game>();
        world().EndBuild();
    }
    ~GameTest() override {
        // The character order and the screens pointer are static and outlive the fixture, so both
        // are put back for whichever test runs next.
        Characters::characterOrder.clear();
        GameScreens::Set(nullptr);
    }

    engine::Input& input() { return world().Get<engine::Input>(); }
    // Past the first 0.8 s, so the first tap of a test is not taken for the second of a pair.
    void SettleInPlay() {
        // Sixty frames are one second at 1/60 s each. The single frame after the state change lets
        // the state's loop start reading touches.
        Frames(60);
        game->ChangeState(state);
        Frames(1);
    }

    // These only point to components that live in the world, so they are valid for as long as the
    // fixture's scene is.
    engine::Camera* camera = nullptr;
    Character* character = nullptr;
    RecordingTrack* track = nullptr;
    engine::CharacterController* controller = nullptr;
    Running* running = nullptr;
    EndlessManager* endless = nullptr;
    UIScreenController* screens = nullptr;
    CountingState* state = nullptr;
    CountingAttachment* attachmentComponent = nullptr;
    Game* game = nullptr;
};

TEST_F(GameTest, CreationTakesCollaboratorsAndFirstFrameStagesTheMenu) {
    // Everything down to the controller check is read before the first frame, so it has to come
    // from creation and not from the menu sequence.
    EXPECT_TRUE(game->awakeDone);
    EXPECT_EQ(game->Character(), character);
    EXPECT_EQ(game->Running(), running);
    EXPECT_TRUE(character->IsInitialized());
    EXPECT_EQ(Game::CharacterController(), controller);
    int staged = 0;
    game->OnStageMenuSequence.Subscribe([&] { ++staged; });
    Frames(1);
    EXPECT_EQ(staged, 1);
    EXPECT_EQ(screens->GetTopScreenName(), "FrontUI");
    EXPECT_TRUE(game->IsInEndlessGame());
    EXPECT_TRUE(game->IsInTopMenu.Get());
    EXPECT_FALSE(game->IsInGame.Get());
    // The menu camera: field of view for the aspect ratio, behind and above the runner at (0, 0.68, 0).
    EXPECT_NEAR(camera->fieldOfView, 43.0f / camera->Aspect(), 1e-4f);
    const glm::vec3 position = camera->transform().Position();
    EXPECT_NEAR(position.y, 0.68f + 33.0f, 1e-4f);
    EXPECT_NEAR(position.z, -33.0f, 1e-4f);
    // The camera stands 33 above and 33 behind the runner and looks at a point 20 above it. That
    // is 13 down over 33 forward, a tilt of about 21.5 degrees.
    EXPECT_NEAR(camera->transform().EulerAngles().x, std::atan2(33.0f - 20.0f, 33.0f) * 57.29578f, 1e-3f);
    // The follow camera stays off in the menu, where the pose checked above has to hold.
    EXPECT_FALSE(game->characterCamera->Enabled());
}

TEST_F(GameTest, FinishedTopMenuSequenceDoesNothingAndRaisesNothing) {
    int shown = 0, staged = 0, flagChanges = 0;
    // This event is static and would keep a listener after the test, so the subscription is
    // scoped. Events on the game object itself go away with the scene.
    testing_support::ScopedSubscription shownListener(Game::OnMenuScreenShown, [&] { ++shown; });
    game->OnStageMenuSequence.Subscribe([&] { ++staged; });
    Frames(5);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(game->HasCurrentSequence());
    // The flag listeners are added only once the menu sequence has finished, so the changes it
    // makes while staging are not counted.
    game->IsInTopMenu.OnChange.Subscribe([&](const bool&) { ++flagChanges; });
    game->IsInGame.OnChange.Subscribe([&](const bool&) { ++flagChanges; });
    Frames(120);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(staged, 1);
    EXPECT_EQ(flagChanges, 0);
}

TEST_F(GameTest, NewRunGoesThroughTheIntroIntoTheRunningState) {
    Frames(5);
    int intro = 0, started = 0;
    game->OnIntroRun.Subscribe([&] { ++intro; });
    testing_support::ScopedSubscription startedListener(Game::OnGameStarted, [&] { ++started; });
    game->SetGameManager(true);
    game->StartNewRun(false);
    // Starting a run raises the event and switches both flags within the call. The intro follows
    // in the next frame, and running mode two frames after that.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(game->IsInGame.Get());
    EXPECT_FALSE(game->IsInTopMenu.Get());
    Frames(1);
    EXPECT_EQ(intro, 1);
    EXPECT_FALSE(game->IsInRunningMode());
    Frames(2);
    EXPECT_TRUE(game->IsInRunningMode());
    // The running loop lays the track and keeps the meters; the forward step carries the body from
    // the runner's own z.
    character->z = 84.0f;
    character->transform().SetPosition({0.0f, 0.0f, 84.0f});
    Frames(1);
    EXPECT_EQ(GameStats::Instance()->meters, 11); // 84 / 8 = 10.5, rounded
    EXPECT_EQ(track->requestedZ, 84.0f);
}

TEST_F(GameTest, FlypackPickupStartsAnOrdinaryFlightNotAHeadStart) {
    auto& flypack = world().CreateGameObject("Flypack").AddComponent<Flypack>();
    game->flypack = &flypack;
    // The flypack is left as a head start would leave it, so the test fails if an ordinary pickup
    // does not set both fields again.
    flypack.headStart = true;
    flypack.powerType = PropType::headsprint;
    Frames(5);
    game->ChangeState(running);
    game->StartFlypack();
    EXPECT_TRUE(game->IsInFlypackMode());
    EXPECT_FALSE(flypack.headStart);
    EXPECT_EQ(flypack.powerType, PropType::flypack);
    // The state is entered at once, but isActive is checked only after a frame, which gives the
    // flight's own routine a chance to begin.
    Frames(1);
    EXPECT_TRUE(game->IsInFlypackMode());
    EXPECT_TRUE(flypack.isActive);
}

TEST_F(GameTest, FrameOrderIsSpeedSequencePowerupsStats) {
    Frames(5);
    game->ChangeState(state);
    game->Attachment().Add(*attachmentComponent);
    // Cleared after the state and the attachment are in place, so the log holds exactly two
    // complete frames.
    calls.clear();
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"speed", "state", "attachment", "stats",
                                                "speed", "state", "attachment", "stats"}));
}

TEST_F(GameTest, BackKeyIsPassedToThePlatformOnce) {
    Frames(5);
    // The platform object is shared by all tests and keeps its count, so only the increase is
    // compared.
    const int before = ZorvelSdk::Instance().ExitRequests();
    input().InjectKey(engine::KeyCode::Escape, true);
    // Three frames pass for a single key press, which shows that the request is not repeated while
    // no new press arrives.
    Frames(3);
    EXPECT_EQ(ZorvelSdk::Instance().ExitRequests(), before + 1);
}

TEST_F(GameTest, ChangeStateWithNoneKeepsTheCurrentSequence) {
    Frames(5);
    game->ChangeState(state);
    game->Attachment().Add(*attachmentComponent);
    Frames(1);
    // Passing null drops the state but leaves its loop running as the current sequence, so state
    // can be null while state code is still executing.
    game->ChangeState(nullptr);
    calls.clear();
    Frames(2);
    EXPECT_EQ(game->CharacterState(), nullptr);
    // The loop goes on; power-ups are not stepped without a state.
    EXPECT_EQ(calls, (std::vector<std::string>{"speed", "state", "stats", "speed", "state", "stats"}));
}

struct SwipeCase {
    glm::vec2 drag;
    SwipeDir expected;
};

TEST_F(GameTest, SwipeDirectionsAndTies) {
    // Equal movement on both axes counts as vertical, so (150, 150) is up and (150, -150) is down.
    // A swipe is sideways only when the horizontal part is larger, as in (150, 100).
    const SwipeCase cases[] = {
        {{0.0f, 150.0f}, SwipeDir::Up},     {{0.0f, -150.0f}, SwipeDir::Down},
        {{-150.0f, 0.0f}, SwipeDir::Left},  {{150.0f, 0.0f}, SwipeDir::Right},
        {{150.0f, 150.0f}, SwipeDir::Up},   {{-150.0f, -150.0f}, SwipeDir::Down},
        {{-150.0f, 150.0f}, SwipeDir::Up},  {{150.0f, -150.0f}, SwipeDir::Down},
        {{150.0f, 100.0f}, SwipeDir::Right}, {{-100.0f, -150.0f}, SwipeDir::Down},
    };
    SettleInPlay();
    for (const SwipeCase& c : cases) {
        state->swipes.clear();
        input().InjectSwipe(CENTRE, CENTRE + c.drag, 3);
        Frames(6);
        ASSERT_EQ(state->swipes.size(), 1u) << c.drag.x << ", " << c.drag.y;
        EXPECT_EQ(state->swipes[0], c.expected) << c.drag.x << ", " << c.drag.y;
        // The same drag goes straight to the direction function as well, so a failure shows
        // whether the direction or the touch handling is at fault.
        EXPECT_EQ(SwipeReader::DirectionOf(glm::vec3(c.drag, 0.0f)), c.expected);
    }
    EXPECT_EQ(SwipeReader::DirectionOf(glm::vec3(0.0f)), SwipeDir::None);
}

TEST_F(GameTest, OneSwipePerTouchWhileTheFingerKeepsMoving) {
    SettleInPlay();
    // A long drag up then sideways: recognised once, early, while still moving.
    engine::TouchScript script = engine::TouchScript::Swipe(0, CENTRE, CENTRE + glm::vec2(0.0f, 400.0f), 8);
    input().InjectScript(script);
    // The drag covers 400 in 8 steps, about 50 each, so after three frames it is less than halfway
    // and the swipe must already have been recognised.
    Frames(3);
    EXPECT_EQ(state->swipes, std::vector<SwipeDir>{SwipeDir::Up});
    // The finger now moves 300 sideways without being lifted. A new swipe needs a new touch, so
    // nothing is added.
    input().InjectTouch(0, engine::TouchPhase::Moved, CENTRE + glm::vec2(300.0f, 400.0f));
    Frames(10);
    EXPECT_EQ(state->swipes, std::vector<SwipeDir>{SwipeDir::Up});
    EXPECT_EQ(state->doubleTaps, 0);
}

TEST_F(GameTest, DoubleTapWithinTheWindowUnlessThePauseButtonWasPressed) {
    SettleInPlay();
    const glm::vec2 jitter = CENTRE + glm::vec2(5.0f, 3.0f);
    // Two taps 0.5 s apart: two single taps.
    input().InjectTap(CENTRE);
    Frames(30);
    input().InjectTap(CENTRE);
    Frames(3);
    EXPECT_EQ(state->doubleTaps, 0);
    // A second tap (moving less than distanceMin) 2 frames later: a double tap.
    input().InjectScript(engine::TouchScript::Swipe(0, CENTRE, jitter, 1));
    Frames(4);
    EXPECT_EQ(state->doubleTaps, 1);
    EXPECT_TRUE(state->swipes.empty());
    // The pause button pressed in between suppresses the next one, once.
    Frames(30);
    input().InjectTap(CENTRE);
    Frames(2);
    // Stands in for a press of the pause button between the two taps. The flag is used up by the
    // tap it suppresses, so the test sets it only once.
    game->wasButtonClicked = true;
    input().InjectTap(CENTRE);
    Frames(2);
    EXPECT_EQ(state->doubleTaps, 1);
    // The suppressed tap still serves as the first of a new pair, so this one tap is enough to
    // complete a double tap.
    input().InjectTap(CENTRE);
    Frames(2);
    EXPECT_EQ(state->doubleTaps, 2);
}

TEST_F(GameTest, MenuSwipesUpDownLeftRightToggleTheDeveloperPanel) {
    auto& panel = world().CreateGameObject("DeveloperPanel");
    panel.SetActive(false);
    game->developerPanel = &panel;
    Frames(5);
    game->ChangeState(state); // a loop that reads touches while not in a run
    // The swipes are up, up, down, left and right. The repeated up must not spoil the sequence,
    // and the check at the top of the loop keeps the panel hidden until the last swipe is done.
    const glm::vec2 drags[] = {{0, 200}, {0, 200}, {0, -200}, {-200, 0}, {200, 0}};
    for (glm::vec2 drag : drags) {
        EXPECT_FALSE(panel.ActiveSelf());
        input().InjectSwipe(CENTRE, CENTRE + drag, 3);
        Frames(6);
    }
    EXPECT_TRUE(panel.ActiveSelf());
    // Out of order: Right straight after Up is ignored.
    for (glm::vec2 drag : {glm::vec2(0, 200), glm::vec2(200, 0)}) {
        input().InjectSwipe(CENTRE, CENTRE + drag, 3);
        Frames(6);
    }
    // The sequence toggles the panel, so completing it by mistake would have hidden it again.
    EXPECT_TRUE(panel.ActiveSelf());
}

TEST_F(GameTest, TouchesAreIgnoredWhilePaused) {
    SettleInPlay();
    game->TriggerPause(true, false);
    input().InjectSwipe(CENTRE, CENTRE + glm::vec2(0.0f, 200.0f), 3);
    Frames(6);
    EXPECT_TRUE(state->swipes.empty());
}

TEST_F(GameTest, AdvertResumeDoesNotClearThePlayersPause) {
    std::vector<bool> changes;
    game->OnPauseChange.Subscribe([&](bool paused) { changes.push_back(paused); });
    game->TriggerPause(true, false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The second argument marks a pause or resume that comes from an advert. Such a resume starts
    // the clock and tells the listeners, but isPaused() still reports the player's own pause.
    game->TriggerPause(false, true);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(game->isPaused());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // The pause screen's pause also silences the listener; resuming restores the sound option.
    game->Pause(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    game->Pause(false);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Resuming does not simply turn the volume up: a player who has switched sound off stays at 0.
    EXPECT_EQ(engine::AudioListener::Volume(), Settings::optionSound() ? 1.0f : 0.0f);
}

TEST_F(GameTest, CharacterVideoGrantsTheCharacterOnTheSixthWatch) {
    // The video reward goes to the second character of this order, so the list needs at least two
    // entries and bolt is the one earned.
    Characters::characterOrder = {Characters::CharacterType::ace, Characters::CharacterType::bolt};
    Frames(5);
    int counted = 0;
    std::vector<TaskTarget> reports;
    testing_support::ScopedSubscription countedListener(Game::OnFreeViewShowForCharacter, [&] { ++counted; });
    testing_support::ScopedSubscription reportListener(TasksManager::Instance().OnPlayerDidThis,
                                                       [&](TaskTarget t, int) { reports.push_back(t); });
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.WatchvideoForCharacter = 4;
    // Names the reward that the finished advert pays out. It is set once and serves both callbacks
    // below.
    ZorvelSdk::Instance().ShowRewardAd(ZorvelSdk::REWARD_CHARACTER);

    // Fifth video: counted only, and only 0.1 s after the advert finished.
    ZorvelSdkListener::Instance()->AdCallBack("RewardAdShowFinished");
    // Three frames are 0.05 s, still inside the 0.1 s delay. Five more make 0.133 s, by which time
    // the reward must have been applied.
    Frames(3);
    EXPECT_EQ(counted, 0);
    Frames(5);
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(profile.WatchvideoForCharacter, 5);
    EXPECT_EQ(profile.CollectedCharacterTokens(Characters::CharacterType::bolt), 0);

    // Sixth video: the second character of the order is earned.
    ZorvelSdkListener::Instance()->AdCallBack("RewardAdShowFinished");
    Frames(8);
    // The sixth video raises the counter to 6 but not the event: that one is for views that only
    // count towards the character. The grant shows in the tokens, the mission report and the
    // queued celebration instead.
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(profile.WatchvideoForCharacter, 6);
    EXPECT_EQ(profile.CollectedCharacterTokens(Characters::CharacterType::bolt), 6);
    EXPECT_EQ(reports, std::vector<TaskTarget>{TaskTarget::HaveCharacters});
    ASSERT_EQ(screens->QueuedCelebrations().size(), 1u);
    EXPECT_EQ(screens->QueuedCelebrations()[0].character, Characters::CharacterType::bolt);
}

TEST_F(GameTest, ReviveVideoClosesTheOfferOnlyWhenARunIsRevived) {
    Frames(5);
    // The offer is queued without any run behind it, so the first reward finds nothing to revive.
    // It must leave the popup open and log the reason.
    screens->QueuePopup("SaveMePopup");
    ZorvelSdk::Instance().ShowRewardAd(ZorvelSdk::REWARD_REVIVE);
    engine::LogCapture log;
    ZorvelSdkListener::Instance()->AdCallBack("RewardAdShowFinished");
    Frames(8);
    EXPECT_EQ(screens->GetCurrentPopupName(), "SaveMePopup");
    EXPECT_FALSE(game->IsInRunningMode());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Revive by video: there is no run to revive."));

    // A dead run that may be revived is set up by hand, without playing one. The same callback now
    // closes the offer first and restarts the run a few frames later.
    endless->isDead = true;
    endless->canRevive = true;
    ZorvelSdkListener::Instance()->AdCallBack("RewardAdShowFinished");
    Frames(8);
    // The offer closes with the reward; the run resumes after the revive effect's particle wait.
    EXPECT_EQ(screens->GetCurrentPopupName(), "");
    Frames(10);
    EXPECT_FALSE(endless->isDead);
    EXPECT_TRUE(game->IsInRunningMode());
}

TEST_F(GameTest, AdvertHandlerIsSubscribedOnceHoweverOftenEnabled) {
    game->SetEnabled(false);
    game->SetEnabled(true);
    // Called directly on a component that is already enabled, since the switch before it has
    // subscribed the handler. A second subscription would apply every advert reward twice.
    game->OnEnable();
    EXPECT_EQ(ZorvelSdkListener::Instance()->OnAdEvent.Count(), 1u);
    game->SetEnabled(false);
    EXPECT_EQ(ZorvelSdkListener::Instance()->OnAdEvent.Count(), 0u);
}

// Bases are built in the order written, so the temporary data directory exists before the engine
// is set up and is removed only after the engine has gone.
class ShippedGameSceneTest : public testing_support::TempDataDir, public testing_support::EngineFixture {};

// In the game as shipped, the runner's speed model advances before the controller's sequence steps.
TEST_F(ShippedGameSceneTest, TheSpeedModelUpdatesBeforeTheGameController) {
    // The component types have to be registered before the scene is loaded, because the loader
    // creates the scene's components through this registry.
    RegisterAllGameTypes(engine::ComponentRegistry::Shared());
    ASSERT_NE(world().Get<engine::SceneLoader>().Load("Scenes/Game"), nullptr);
    const Game* shipped = world().FindObjectOfType<Game>();
    // Stops the test here if the scene lacks one of these, because the comparison below follows
    // all three pointers.
    ASSERT_TRUE(shipped && shipped->Character() && shipped->Character()->speed());
    // A smaller update order runs earlier in the frame, so the controller's sequence works with
    // the speed of the current frame and not the previous one.
    EXPECT_LT(shipped->Character()->speed()->UpdateOrder(), shipped->UpdateOrder());
}

} // namespace
} // namespace lanebound

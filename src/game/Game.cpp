// The game controller: creation, the frame, the start-up / top-menu / intro sequences, the menu
// staging, state changes, pause, gestures into the state, and the advert results.
#include "game/Game.h"

#include "game/EndlessManager.h"
#include "game/GameScreens.h"
#include "game/GamePowerupLink.h"
#include "game/GameTasksLink.h"
#include "game/GameStats.h"
#include "game/RaceManager.h"
#include "game/Running.h"
#include "game/TrackLinksInstaller.h"
#include "platform/ZorvelSdkListener.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "player/Speed.h"
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/Flypack.h"
#include "powerups/Helmet.h"
#include "powerups/SpringJump.h"
#include "profile/Settings.h"
#include "track/CarSpawner.h"
#include "track/OnlyOneTheme.h"
#include "track/Track.h"
#include "track/TrafficSystem.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataRefusals.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

#include <cmath>

namespace lanebound {

namespace {
// Menu camera: vertical field of view for the aspect ratio, and the runner's menu spot.
constexpr float MENU_FIELD_OF_VIEW = 43.0f;
constexpr glm::vec3 MENU_CHARACTER_POSITION{0.0f, 0.68f, 0.0f};
// 180 divided by pi; used below to turn the result of atan2 into the degrees that SetEulerAngles
// is given.
constexpr float RADIANS_TO_DEGREES = 57.29578f;
} // namespace

Game::Game() = default;
// Defined out of line, where CharacterAttachmentCollection is a complete type: deleting it through
// its owning pointer needs the full definition.
Game::~Game() = default;

Game* Game::Instance() {
    static engine::InstanceCache<Game> cache;
    return cache.Get();
}

// The result is cached across calls and tied to the world's serial number, so a controller found
// in one world is not returned once another world is current. A failed search caches null, which
// fails the check below, so the next call searches again.
engine::CharacterController* Game::CharacterController() {
    static engine::WeakRef<engine::CharacterController> cached;
    static std::uint64_t cachedSerial = 0;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (cachedSerial == world->Serial()) {
        if (engine::CharacterController* controller = cached.Get()) return controller;
    }
    // The runner's own controller first: race opponents carry controllers too.
    lanebound::Character* runner = Character::Instance();
    // The true argument is passed to both searches; the second, over the whole world, runs only
    // when the runner is absent or carries no controller.
    engine::CharacterController* found =
        runner ? runner->gameObject().GetComponentInChildren<engine::CharacterController>(true) : nullptr;
    if (!found) found = world->FindObjectOfType<engine::CharacterController>(true);
    cached.Reset(found);
    cachedSerial = world->Serial();
    return found;
}

// References that are already set are kept, and only the empty ones are looked up. The attachment
// collection has to exist before the first frame, because Update and the menu and intro sequences
// use it without a null check.
void Game::Awake() {
    if (!character) character = Character::Instance();
    if (character) character->Initialize();
    if (!track) track = Track::Instance();
    if (!characterCamera) characterCamera = CharacterCamera::Instance();
    if (!characterCameraTransform && characterCamera) characterCameraTransform = &characterCamera->transform();
    if (!running) running = Running::Instance();
    if (!flypack) flypack = Flypack::Instance();
    if (!springJump) springJump = SpringJump::Instance();
    if (!endlessManager) endlessManager = EndlessManager::Instance();
    if (!raceManager) raceManager = RaceManager::Instance();
    if (!stats) stats = GameStats::Instance();
    attachment = std::make_unique<CharacterAttachmentCollection>();
    // The track reaches the game and the profile through these links while this controller lives.
    if (!gameObject().GetComponent<TrackLinksInstaller>()) gameObject().AddComponent<TrackLinksInstaller>();
    // And the power-ups reach the run statistics and the sounds through this one.
    if (!gameObject().GetComponent<GamePowerupLink>()) gameObject().AddComponent<GamePowerupLink>();
    // And the missions read the run through this one.
    if (!gameObject().GetComponent<GameTasksLink>()) gameObject().AddComponent<GameTasksLink>();
    awakeDone = true;
}

void Game::OnEnable() {
    ZorvelSdkListener* listener = ZorvelSdkListener::Instance();
    if (!listener) return;
    // Never subscribed twice, however often the component is enabled.
    listener->OnAdEvent.Unsubscribe(&_adEventHandle);
    // The handler captures this controller, so the subscription must not outlive it; OnDisable
    // removes it.
    _adEventHandle = listener->OnAdEvent.Subscribe(
        [this](ZorvelSdk::AdEventType type, int rewardId, const std::string& tag) { OnAdEvent(type, rewardId, tag); });
    // Remembered weakly so that OnDisable unsubscribes from the very listener used here, and does
    // nothing to it if it has been destroyed in the meantime.
    _adListener.Reset(listener);
}

void Game::OnDisable() {
    if (ZorvelSdkListener* listener = _adListener.Get()) listener->OnAdEvent.Unsubscribe(&_adEventHandle);
    _adEventHandle = 0;
    _adListener.Reset();
}

// Frame 1: the track is restarted and the start-up step runs at once; Update then steps the
// top-menu sequence that the start-up step left current.
void Game::Start() {
    if (track) track->Restart();
    SetCurrentThread(StartupSequence());
    StepCurrentThread();
}

// The runner's speed model has already advanced this frame: it updates first (its update order).
void Game::Update() {
    // Counted before the sequence steps: StartNewRun sets the counter to 0, so the first Update
    // after it is run frame 1. ReplayInputs compares recorded frames with this number.
    if (IsInGame.Get()) ++_runFrame;
    StepCurrentThread();
    if (characterState) attachment->Update();
    if (stats) stats->UpdatePowerupTimes(engine::Time::DeltaTime());
    // Leaving is the host's decision: the request is passed on and nothing else happens.
    if (ExitKeyWentDown()) ZorvelSdk::Instance().OnExit();
}

// Replaces the current sequence, or queues the replacement when the call comes from inside a step.
// Assigning at once would destroy the coroutine that is still executing, together with any manager
// or state routine nested in it. If several calls arrive during one step, the last one wins.
void Game::SetCurrentThread(engine::Routine sequence) {
    if (_steppingThread) {
        _nextThread = std::move(sequence);
        return;
    }
    currentThread = std::move(sequence);
}

// Steps ignore waits: each step of the current sequence is exactly one frame.
void Game::StepCurrentThread() {
    _steppingThread = true;
    currentThread.Step();
    _steppingThread = false;
    if (_nextThread) {
        // A queued sequence is installed after the step but not stepped here, so its own first
        // step comes with the next call, normally one frame later.
        currentThread = std::move(*_nextThread);
        _nextThread.reset();
    }
}

engine::Routine Game::StartupSequence() {
    GameScreens::Current().ShowMainMenu();
    // Set before the top-menu sequence can run, since that sequence takes its TopMenu routine from
    // whichever manager is current.
    gameManager = endlessManager;
    // The two-argument form is needed here: with a null state the one-argument form would leave
    // the current sequence in place. As this runs inside a step, the menu sequence is queued and
    // takes over when the step returns, so the yield below is never resumed.
    ChangeState(nullptr, TopMenuSequence());
    co_yield engine::Routine::NextFrame;
}

//   step 1      flags, track, power-ups and opponents cleared; menu staged; manager's TopMenu step 1
//   step 2..n   manager's TopMenu stepped once per frame
//   step n+1    TopMenu ended: OnMenuScreenShown, then one more frame
//   afterwards  finished; stepping does nothing until a run starts
engine::Routine Game::TopMenuSequence() {
    IsInGame = false;
    IsInTopMenu = true;
    if (track) track->DeactivateTrackPieces();
    attachment->SetAllToStopImmediately();
    // Update steps the attachments only while a character state is set, and the menu has none, so
    // the stop is followed by one update by hand.
    attachment->Update();
    if (stats) stats->ClearPowerups();
    if (running) running->transitionFromRevive = false;
    if (flypack) flypack->ReleaseCoins();
    if (springJump) springJump->ReleaseCoins();
    if (raceManager) raceManager->ClearOtherCharacter();
    StageMenuSequence();
    engine::Routine menu = gameManager ? gameManager->TopMenu() : engine::Routine();
    while (menu.Step()) co_yield engine::Routine::NextFrame;
    OnMenuScreenShown.Invoke();
    co_yield engine::Routine::NextFrame;
}

void Game::StageMenuSequence() {
    for (CarSpawner* spawner : carSpawners) {
        if (spawner) spawner->StartSpawn();
    }
    if (TrafficSystem* traffic = TrafficSystem::Instance()) traffic->SetActive();
    if (character) {
        // Routines are stopped before the restart so that none left from the last run carries on
        // against the reset runner. The menu position is set after Restart and therefore has the
        // last word.
        character->StopAllRoutines();
        character->Restart();
        if (character->blobShadow) character->blobShadow->SetActive(true);
        character->transform().SetPosition(MENU_CHARACTER_POSITION);
    }
    // The runner stands on the start of the track, so the world is behind the menu from its first frame.
    if (track) {
        track->Restart();
        track->LayTrackPieces(MENU_CHARACTER_POSITION.z);
    }
    if (characterCameraTransform && characterCameraTransform->Parent()) {
        engine::GameObject& holder = characterCameraTransform->Parent()->gameObject();
        // Played at speed zero, the clip holds its pose instead of moving the camera's parent.
        if (auto* animation = holder.GetComponent<engine::Animation>(); animation && animation->Play("menuIdle")) {
            (*animation)["menuIdle"]->speed = 0.0f;
        }
    }
    // Switched off before the camera is placed by hand, so that the pose set below is not shared
    // with this component.
    if (characterCamera) characterCamera->SetEnabled(false);
    // The angle widens as the screen gets narrower: an aspect of 1 gives 43 degrees, an aspect of
    // 0.5 gives 86.
    if (engine::Camera* camera = ChaseCamera()) camera->fieldOfView = MENU_FIELD_OF_VIEW / camera->Aspect();
    if (characterCameraTransform && running) {
        const glm::vec3 base = character ? character->transform().Position() : MENU_CHARACTER_POSITION;
        const glm::vec3 offset = running->cameraOffset;
        characterCameraTransform->SetPosition(base + offset);
        // The pitch that looks from the camera down to a point cameraAimOffset above the base.
        // With an offset of y 30 and z -40 and an aim offset of 0, atan2(30, 40) gives about 36.9
        // degrees. The offset's z is negated because the camera sits behind the runner.
        const float pitch = std::atan2(offset.y - running->cameraAimOffset, -offset.z) * RADIANS_TO_DEGREES;
        characterCameraTransform->SetEulerAngles({pitch, 0.0f, 0.0f});
    }
    OnStageMenuSequence.Invoke();
    if (Helmet* helmet = Helmet::Instance()) helmet->ResetState();
    if (stats) {
        stats->ClearPowerups();
        stats->pausePowerups = false;
    }
}

engine::Camera* Game::ChaseCamera() const {
    if (!characterCameraTransform) return nullptr;
    return characterCameraTransform->gameObject().GetComponent<engine::Camera>();
}

// Puts the flags and counters in their starting state, lets the manager prepare, then hands over
// to the intro. Listeners of OnGameStarted are called after the intro has been set or queued, with
// IsInGame already true.
void Game::StartNewRun(bool /*duel*/) {
    // Data that cannot make a run (logged with its file when found) starts none.
    if (!engine::DataRefusals::Current().empty()) {
        engine::Log::Error("No run starts: the game data cannot make one (" + engine::DataRefusals::Current().front() + ")");
        // Returning before any flag changes leaves the menu and its sequence as they were.
        return;
    }
    _heldForPlayer = false;
    _runFrame = 0;
    // The replay starts again from its first recorded input, matching the run frame counter reset
    // above.
    _replayNext = 0;
    IsInTopMenu = false;
    IsInGame = true;
    if (gameManager) gameManager->StartNewGame();
    // With no state during the intro, swipes and taps are not delivered; input reaches the runner
    // once a state has been set.
    characterState = nullptr;
    SetCurrentThread(IntroSequence());
    OnGameStarted.Invoke();
}

// Step 1 prepares the run and steps the manager's intro once; later steps step it once each.
// The manager's intro ends by switching to the running state, which replaces this sequence.
engine::Routine Game::IntroSequence() {
    attachment->SetAllStop();
    // Done by hand because Update skips the attachments while there is no character state.
    attachment->Update();
    for (CarSpawner* spawner : carSpawners) {
        if (spawner) spawner->EndSpawn();
    }
    if (TrafficSystem* traffic = TrafficSystem::Instance()) traffic->SetInactive();
    const float now = engine::Time::GameTime();
    if (gameManager) gameManager->startTime = now;
    // Both clocks start from the same reading, so time spent in the menu counts neither as run
    // time nor as time without input.
    _lastControllerTime = now;
    // The sky at full strength: a tunnel's fade from the last run does not carry over.
    if (const OnlyOneTheme* theme = world().FindObjectOfType<OnlyOneTheme>()) theme->ApplyShaderStates();
    OnIntroRun.Invoke();
    if (character) character->Restart();
    engine::Routine intro = gameManager ? gameManager->Intro() : engine::Routine();
    while (intro.Step()) co_yield engine::Routine::NextFrame;
}

// Clearing the state first stops gestures from reaching it and stops Update from stepping the
// attachments.
void Game::StartTopMenu() {
    characterState = nullptr;
    SetCurrentThread(TopMenuSequence());
}

// A null state only clears the current one: the running sequence is kept. To clear the state and
// change the sequence together, use the overload below.
void Game::ChangeState(lanebound::CharacterState* state) {
    characterState = state;
    if (state) SetCurrentThread(state->Begin());
}

void Game::ChangeState(lanebound::CharacterState* state, engine::Routine sequence) {
    characterState = state;
    SetCurrentThread(std::move(sequence));
}

void Game::SetGameManager(bool isInEndless) {
    // The casts give both branches the common base type, which the conditional operator needs for
    // two different derived pointers. This only selects the manager; no sequence is started or
    // stopped.
    gameManager = isInEndless ? static_cast<BaseGameManager*>(endlessManager) : static_cast<BaseGameManager*>(raceManager);
}

void Game::StartFlypack() {
    if (!flypack) return;
    // Both fields are set before ChangeState calls Begin, so values left by an earlier use, such
    // as a headstart, do not carry into this flight.
    flypack->headStart = false;
    flypack->powerType = PropType::flypack;
    ChangeState(flypack);
}

void Game::StartSpringJump(bool willShowPickup) {
    if (!springJump) return;
    springJump->SetWillShowPickup(willShowPickup);
    ChangeState(springJump);
}

// An advert's pause and the player's pause are kept in separate flags, so OnAdEvent can tell which
// one is in force. Both stop the clock and raise OnPauseChange, but only the player's flag makes
// HandleControls return early.
void Game::TriggerPause(bool pauseGame, bool ad) {
    if (ad) {
        ingameTouchDetection = pauseGame;
    } else {
        _paused = pauseGame;
    }
    engine::Time::SetTimeScale(pauseGame ? 0.0f : 1.0f);
    OnPauseChange.Invoke(pauseGame);
}

// Unlike TriggerPause, this also mutes the listener and does not raise OnPauseChange.
void Game::Pause(bool active) {
    _paused = active;
    engine::Time::SetTimeScale(active ? 0.0f : 1.0f);
    if (active) {
        engine::AudioListener::SetVolume(0.0f);
    } else {
        SetListenerVolumeFromSoundOption();
    }
}

void Game::SetListenerVolumeFromSoundOption() {
    // The player's sound volume, not full volume: a pause or an advert must not undo the setting.
    Settings::ApplyVolumeFromOption();
}

void Game::LayTrackChunks() {
    if (track && character) track->LayTrackPieces(character->z);
}

void Game::UpdateMeters() {
    // The zero check guards the division below.
    if (!stats || !character || distancePerMeter == 0.0f) return;
    // Rounds to the nearest metre, halves away from zero: at z 25 with 10 units per metre, 2.5
    // becomes 3.
    stats->meters = static_cast<int>(std::lround(character->z / distancePerMeter));
}

float Game::SinceLastControllerTime() const { return engine::Time::GameTime() - _lastControllerTime; }

// The null check matters: without it, a missing manager would compare equal to an unset
// endlessManager. The mode tests below check characterState for the same reason.
bool Game::IsInEndlessGame() const { return gameManager && gameManager == endlessManager; }

bool Game::IsInRaceGame() const { return gameManager && gameManager == raceManager; }

bool Game::IsInRunningMode() const { return characterState && characterState == running; }

bool Game::IsInFlypackMode() const { return characterState && characterState == flypack; }

bool Game::IsInSpringJumpMode() const { return characterState && characterState == springJump; }

void Game::ReturnToRunning() {
    if (running) ChangeState(running);
}

bool Game::HelmetActive() const {
    const Helmet* helmet = Helmet::Instance();
    return helmet && helmet->isActive;
}

// Moves the start forward so that held time is not counted. With a start of 40 and a clock of 100
// the run is 60 s old; after a hold of 3 s, 103 - 43 is still 60.
void Game::HoldRunClock(float seconds) {
    if (gameManager) gameManager->startTime += seconds;
}

bool Game::IsDead() const { return gameManager && gameManager->IsDead(); }

BasePlayer::CriticalHitType Game::HitType() const {
    // IsInEndlessGame is true only when endlessManager is not null, so it can be dereferenced
    // here.
    return IsInEndlessGame() ? endlessManager->hitType : BasePlayer::CriticalHitType::None;
}

float Game::CurrentSpeed() const { return character && character->speed() ? character->speed()->currentSpeed : 0.0f; }

void Game::SetCurrentSpeed(float speed) {
    if (character && character->speed()) character->speed()->currentSpeed = speed;
}

float Game::CurrentLevelSpeed() const {
    return character && character->speed() ? character->speed()->currentLevelSpeed : 0.0f;
}

// Speed as a multiple of the minimum: 150 against a minimum of 100 gives 1.5. Returns 0 when there
// is no runner, no speed model or a minimum of zero.
float Game::NormalizedGameSpeed() const {
    if (!character || !character->speed() || character->speed()->MinimumSpeed() == 0.0f) return 0.0f;
    return character->speed()->currentSpeed / character->speed()->MinimumSpeed();
}

bool Game::isReadyForSlideinPowerups() const { return IsInEndlessGame() && endlessManager->isReadyForSlideinPowerups; }

// Outside an endless game the value is dropped, and the getter above answers false.
void Game::SetIsReadyForSlideinPowerups(bool value) {
    if (IsInEndlessGame()) endlessManager->isReadyForSlideinPowerups = value;
}

// ---- Touch input -------------------------------------------------------------------------------

void Game::HandleControls() {
    if (_paused) return;
    // A replay takes the place of touch altogether: live gestures are not read while one is set.
    if (_replay) {
        ReplayInputs();
        return;
    }
    const engine::Input* input = world().FindService<engine::Input>();
    if (!input || input->TouchCount() == 0) return;
    const float now = engine::Time::GameTime();
    // Only the first touch is read, so further fingers have no effect here.
    const SwipeReader::Gesture gesture = _swipeReader.Read(input->GetTouch(0), now);
    if (gesture.swipe != SwipeDir::None) {
        if (characterState) DeliverSwipe(gesture.swipe);
        // During the intro there is no state but IsInGame is true, so a swipe then goes neither to
        // the runner nor to the menu.
        if (!IsInGame.Get()) MenuSwipe(gesture.swipe);
    }
    if (gesture.tap && characterState) {
        ReleaseHold();
        HandleTap();
        _lastControllerTime = now;
    }
}

// Needs a character state; both callers check for one. The hold is released first, so the clock is
// no longer held by it when the state handles the swipe. A direction with no recorded kind still
// reaches the state but raises no event.
void Game::DeliverSwipe(SwipeDir dir) {
    ReleaseHold();
    characterState->HandleSwipe(dir);
    _lastControllerTime = engine::Time::GameTime();
    if (const auto kind = InputRecord::KindOf(dir)) OnPlayerInput.Invoke(*kind);
}

// Needs a character state. Releasing the hold and stamping the controller time are left to the
// callers.
void Game::DeliverDoubleTap() {
    characterState->HandleDoubleTap();
    OnPlayerInput.Invoke(InputRecord::Kind::DoubleTap);
}

void Game::StartSprint() {
    // Sprints exist only in races, and a request during a sprint is dropped before the event, so
    // it is not reported as player input.
    if (!character || !IsInRaceGame() || character->isInSprint) return;
    character->HandleSprintStart();
    OnPlayerInput.Invoke(InputRecord::Kind::Sprint);
}

// Delivers each input whose frame has been reached, in stored order, so the list must be sorted by
// frame. With inputs at frames 10, 10 and 14, a call on frame 12 delivers the first two and leaves
// the third. The state is checked again before each one, since a delivery may clear it; the
// remaining inputs then wait for a later call.
void Game::ReplayInputs() {
    const std::vector<InputRecord::Input>& inputs = _replay->inputs;
    while (_replayNext < inputs.size() && inputs[_replayNext].frame <= _runFrame && characterState) {
        const InputRecord::Input& next = inputs[_replayNext++];
        if (next.kind == InputRecord::Kind::Sprint) {
            StartSprint();
        } else if (next.kind == InputRecord::Kind::DoubleTap) {
            ReleaseHold();
            _lastControllerTime = engine::Time::GameTime();
            DeliverDoubleTap();
        } else {
            DeliverSwipe(InputRecord::SwipeOf(next.kind));
        }
    }
}

void Game::HandleTap() {
    // Recorded even when a button was clicked, so the reader sees each tap; the button flag only
    // suppresses the double tap, and is then cleared for the next one.
    const bool second = _swipeReader.RecordTap(engine::Time::GameTime());
    if (second && characterState && !wasButtonClicked) DeliverDoubleTap();
    wasButtonClicked = false;
}

// Freezes the clock until the player acts: the next delivered swipe or tap calls ReleaseHold.
// Gestures must therefore still be read while the time scale is zero.
void Game::HoldForPlayer() {
    _heldForPlayer = true;
    engine::Time::SetTimeScale(0.0f);
}

void Game::ReleaseHold() {
    if (!_heldForPlayer) return;
    _heldForPlayer = false;
    // If the game is also paused, only the hold ends; the clock stays stopped until the pause
    // itself is lifted.
    if (!_paused) engine::Time::SetTimeScale(1.0f);
}

bool Game::ExitKeyWentDown() const {
    const engine::Input* input = world().FindService<engine::Input>();
    if (!input) return false;
    return input->GetKeyDown(engine::KeyCode::Escape) || input->GetKeyDown(engine::KeyCode::Home) ||
           input->GetKeyDown(engine::KeyCode::AppHome);
}

// Up, Down, Left, Right in that order toggles the developer panel; other swipes are ignored.
void Game::MenuSwipe(SwipeDir dir) {
    const bool next = (lastDir == SwipeDir::None && dir == SwipeDir::Up) ||
                      (lastDir == SwipeDir::Up && dir == SwipeDir::Down) ||
                      (lastDir == SwipeDir::Down && dir == SwipeDir::Left) ||
                      (lastDir == SwipeDir::Left && dir == SwipeDir::Right);
    if (!next) return;
    lastDir = dir;
    if (dir != SwipeDir::Right) return;
    if (developerPanel) developerPanel->SetActive(!developerPanel->ActiveSelf());
    // Back to the start, so the whole sequence is needed again for the next toggle.
    lastDir = SwipeDir::None;
}

// ---- Advert results ----------------------------------------------------------------------------

void Game::OnAdEvent(ZorvelSdk::AdEventType type, int rewardId, const std::string& /*tag*/) {
    switch (type) {
    case ZorvelSdk::AdEventType::AdClosed: {
        // With the pause screen on top the game stays paused after the advert, and only the sound
        // volume is restored.
        if (!GameScreens::Current().PauseScreenOnTop()) TriggerPause(false, true);
        SetListenerVolumeFromSoundOption();
        break;
    }
    case ZorvelSdk::AdEventType::RewardAdShowFinished:
        StartRoutine(GameScreens::Current().PayAdvertRewardLater(rewardId));
        // Resumes only from an advert's pause: the flag is the one TriggerPause sets for adverts,
        // and a pause by the player is left in force.
        if (!_paused && ingameTouchDetection) TriggerPause(false, true);
        SetListenerVolumeFromSoundOption();
        break;
    default:
        break;
    }
}

} // namespace lanebound

// The one scene-wide controller of play: it owns the current character state and the current
// sequence (stepped exactly once per frame), hands swipes and taps to the state, selects the run
// manager, pauses, and passes rewarded-advert results on to their payout.
#pragma once

#include "game/InputRecord.h"
#include "game/SwipeReader.h"
#include "platform/ZorvelSdk.h"
#include "player/BasePlayer.h"
#include "player/RunnerGameLink.h"
#include "player/SwipeDir.h"

#include "engine/core/Event.h"
#include "engine/core/Variable.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class CharacterController;
class GameObject;
class Transform;
} // namespace engine

namespace lanebound {

class BaseGameManager;
class CarSpawner;
class Character;
class CharacterAttachmentCollection;
class CharacterCamera;
class CharacterState;
class EndlessManager;
class Flypack;
class GameStats;
class RaceManager;
class Running;
class SpringJump;
class Track;
class ZorvelSdkListener;

class Game : public RunnerGameLink {
public:
    using SwipeInfo = lanebound::SwipeInfo;

    Game();
    ~Game() override;

    // The scene's game controller, found on first use and cached.
    static Game* Instance();

    // Lifecycle: collaborators are taken in Awake; the first frame stages the menu.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Starts a run with the selected manager. `duel` is accepted and ignored.
    void StartNewRun(bool duel = false);
    // Clears the character state; the top-menu sequence becomes current.
    void StartTopMenu();
    // Sets the state; a state that is not none also makes its loop the current sequence.
    void ChangeState(lanebound::CharacterState* state) override;
    // Sets both directly (death and menu sequences run with no character state).
    void ChangeState(lanebound::CharacterState* state, engine::Routine sequence);
    // Selects the endless (true) or race (false) manager for the next run.
    void SetGameManager(bool isInEndless);
    void StartFlypack();
    void StartSpringJump(bool willShowPickup);
    // Pause by the player (ad false) or around an advert (ad true); raises OnPauseChange.
    void TriggerPause(bool pauseGame, bool ad);
    // Pause from the pause screen: also silences the listener while paused.
    void Pause(bool active);
    // Reads the first touch into swipes for the state (and the menu swipe sequence) and taps for the
    // state; called once per frame by each character state's loop. A swipe or tap ends a hold for
    // the player.
    void HandleControls() override;
    // Frames stepped since the run started (the intro's first frame is 1); inputs are recorded and
    // replayed by it.
    int RunFrame() const { return _runFrame; }
    // From the next run on, the record's inputs reach the character state at their frames in place
    // of the touch screen's; nullptr gives the screen back.
    void SetInputReplay(std::shared_ptr<const InputRecord> record) { _replay = std::move(record); }
    // The run stands still (time scale 0) until the player's next swipe or tap.
    void HoldForPlayer();
    // The race's sprint button: the runner sprints until its next race hit (an input of the record).
    void StartSprint();
    bool IsHeldForPlayer() const { return _heldForPlayer; }
    // Lays the track up to the runner's z.
    void LayTrackChunks() override;
    // stats.meters = runner z / distancePerMeter, rounded.
    void UpdateMeters() override;
    // Game time since the last accepted player input.
    float SinceLastControllerTime() const override;
    // The menu staging: scenery on, runner and camera placed for the main menu.
    void StageMenuSequence();
    // A gesture that was not a swipe: a second one within doubleTapDuration is a double tap.
    void HandleTap();
    // The advert handler subscribed to the SDK listener: (event type, reward id, tag).
    void OnAdEvent(ZorvelSdk::AdEventType type, int rewardId, const std::string& tag);

    // Read-only properties.
    lanebound::Character* Character() const { return character; }
    // The runner's capsule character controller, found once per scene and cached.
    static engine::CharacterController* CharacterController();
    lanebound::CharacterState* CharacterState() const { return characterState; }
    lanebound::Running* Running() const { return running; }
    lanebound::Flypack* Flypack() const { return flypack; }
    lanebound::SpringJump* SpringJump() const { return springJump; }
    CharacterAttachmentCollection& Attachment() { return *attachment; }
    lanebound::EndlessManager* EndlessManager() const { return endlessManager; }
    BaseGameManager* GameManager() const { return gameManager; }
    bool isPaused() const { return _paused; }
    bool IsInEndlessGame() const;
    bool IsInRaceGame() const override;
    bool IsInRunningMode() const override;
    bool IsInFlypackMode() const override;
    bool IsInSpringJumpMode() const override;
    // The running state becomes current again (nothing without one).
    void ReturnToRunning() override;
    // The scene's helmet is riding.
    bool HelmetActive() const override;
    // The current run manager's start time moves on by seconds.
    void HoldRunClock(float seconds) override;
    bool IsDead() const;
    BasePlayer::CriticalHitType HitType() const;
    float CurrentSpeed() const;
    void SetCurrentSpeed(float speed);
    float CurrentLevelSpeed() const;
    float NormalizedGameSpeed() const;
    bool isReadyForSlideinPowerups() const;
    void SetIsReadyForSlideinPowerups(bool value);
    // Whether the current sequence still has steps to run.
    bool HasCurrentSequence() const { return !currentThread.Done(); }

    // Scene-tuned values (defaults hold when the scene sets none).
    float distancePerMeter = 8.0f;
    SwipeInfo swipe;

    // Collaborators: scene references win; otherwise each is found in the scene when created.
    lanebound::Character* character = nullptr;
    Track* track = nullptr;
    lanebound::Running* running = nullptr;
    lanebound::Flypack* flypack = nullptr;
    lanebound::SpringJump* springJump = nullptr;
    CharacterCamera* characterCamera = nullptr;
    engine::Transform* characterCameraTransform = nullptr;
    GameStats* stats = nullptr;
    lanebound::EndlessManager* endlessManager = nullptr;
    RaceManager* raceManager = nullptr;
    std::vector<CarSpawner*> carSpawners;
    // The developer data panel toggled by the menu swipe sequence; optional.
    engine::GameObject* developerPanel = nullptr;

    engine::Event<bool> OnPauseChange;
    engine::Event<> OnIntroRun;
    // A swipe or a double tap reached the character state, at RunFrame().
    engine::Event<InputRecord::Kind> OnPlayerInput;
    inline static engine::Event<> OnGameStarted;
    inline static engine::Event<> OnMenuScreenShown;
    inline static engine::Event<> OnFreeViewShowForCharacter;
    // A text for the player (the tutorial's hints), shown by the screens.
    inline static engine::Event<const std::string&> OnTextMessage;

    engine::Variable<bool> IsInTopMenu{false};

    bool awakeDone = false;
    // Set by a screen-change button that opens "PauseUI": the next double tap is ignored.
    bool wasButtonClicked = false;

private:
    // Replaces the current sequence; while it is being stepped the swap waits until its step returns,
    // so a sequence may hand over to another from inside its own step.
    void SetCurrentThread(engine::Routine sequence);
    void StepCurrentThread();
    engine::Routine StartupSequence();
    engine::Routine TopMenuSequence();
    engine::Routine IntroSequence();
    void MenuSwipe(SwipeDir dir);
    void ReleaseHold();
    // The replayed inputs due this frame, handed over as the touch screen's would be.
    void ReplayInputs();
    void DeliverSwipe(SwipeDir dir);
    void DeliverDoubleTap();
    // Escape (the phone's back key) or Home went down this frame.
    bool ExitKeyWentDown() const;
    void SetListenerVolumeFromSoundOption();
    // The camera the menu staging places: the chase camera's own camera.
    engine::Camera* ChaseCamera() const;

    std::unique_ptr<CharacterAttachmentCollection> attachment;
    lanebound::CharacterState* characterState = nullptr;
    engine::Routine currentThread;
    std::optional<engine::Routine> _nextThread;
    bool _steppingThread = false;
    BaseGameManager* gameManager = nullptr;
    bool _paused = false;
    bool _heldForPlayer = false;
    bool ingameTouchDetection = true;
    float _lastControllerTime = 0.0f;
    SwipeDir lastDir = SwipeDir::None;
    SwipeReader _swipeReader{swipe};
    int _runFrame = 0;
    std::shared_ptr<const InputRecord> _replay;
    std::size_t _replayNext = 0;
    engine::EventHandle _adEventHandle = 0;
    engine::WeakRef<ZorvelSdkListener> _adListener;
};

} // namespace lanebound

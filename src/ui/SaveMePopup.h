// The save-me offer "SaveMePopup": a 10-second clock, the use-keys button with the price and the
// watch-video button, laid out by price and video availability. Loaded from its template, the
// screen controller shows it and moves its focus, and taps press its buttons; without a template
// (headless run-flow scenes) it follows the controller's popup queue by name itself.
#pragma once

#include "ui/UIBaseScreen.h"

#include "engine/routines/Routine.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Transform;
class UIButton;
} // namespace engine

namespace lanebound {

class SaveMeAnimateClock;
class SaveMeButton;
class SaveMeCancelButton;

class SaveMePopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "SaveMePopup";
    static constexpr float ANIMATION_DURATION = 10.0f;
    // The offer lapses this long after the clock reads 0.
    static constexpr float LAPSE_GRACE = 0.2f;

    // The scene's popup, made (with its clock and buttons) on first use.
    static SaveMePopup* Instance();
    // The dying sequence offers a revive: the popup is queued on the screen controller.
    static void Offer();

    void Awake() override;
    void OnDestroy() override;
    // Without the controller's care: shown and focused while it is the head popup by name.
    void Update() override;

    // Starts the clock and lays out the buttons for the current price and video.
    void Show() override;
    // Closed: the clock stops, and a run it froze (another popup in front) goes on.
    void Hide() override;
    // The head of the popup queue again: the run (and the clock) go on.
    void GainFocus() override;
    // Another popup is in front: the run and the clock stand still.
    void LooseFocus() override;
    // The buttons for the current price and video availability.
    void LayoutButtons();
    // A revive video was asked for: the buttons make way for the "video playing" state and the
    // clock waits until the reward closes the offer, or the video ends without one.
    void VideoStarted();
    bool IsVideoPlaying() const { return _videoPlaying; }
    // Whether cancel takes taps yet (not in the offer's first second).
    bool CancelTakesTaps() const;

    float getAnimationDuration() const { return ANIMATION_DURATION; }
    float getAnimationTimeLeft() const { return timeLeft; }
    bool IsShown() const { return _shown; }
    // The in-run display's pause button hides while the offer is up ("IngameScreen == NULL"
    // is logged when the in-run display is on top but not loaded).
    static void SetPauseButtonVisibility(bool visible);
    bool HasFocus() const { return _focused; }
    // The touchable buttons of the template's parts (nullptr for parts without a button).
    engine::UIButton* UseKeysButton() const;
    engine::UIButton* WatchVideoButton() const;
    engine::UIButton* CancelButton() const;

    SaveMeAnimateClock* saveMeAnimateClock = nullptr;
    std::string saveMeButtonLabel;
    engine::Transform* WatchVideoBtn = nullptr;
    engine::Transform* UseKeysBtn = nullptr;
    SaveMeButton* saveMeButton = nullptr;
    SaveMeCancelButton* cancelButton = nullptr;
    // Shown instead of the buttons while the revive video plays (optional).
    engine::Transform* VideoPlayingState = nullptr;
    float timeLeft = 0.0f;
    glm::vec3 originWatchVideoPos{0.0f};
    glm::vec3 originUseKeysVideoPos{0.0f};

private:
    engine::Routine Clock();
    // Cancel looks disabled while it ignores taps, use keys while the keys do not reach the price.
    void ShowWhatTakesTaps();
    void ShowVideoState();
    void EndVideo();
    // Builds whatever the scene did not provide.
    void BuildParts();
    // The screen controller loaded this popup and shows and hides it.
    bool ShownByTheController() const;

    bool _shown = false;
    bool _focused = false;
    bool _videoPlaying = false;
    engine::EventHandle _advertHandle = 0;
    // This offer set the time scale to 0 and has not given it back.
    bool _heldTime = false;
};

} // namespace lanebound

// The save-me offer "SaveMePopup": a 10-second clock, the use-keys button with the price and the
// watch-video button, laid out by price and video availability. It shows itself when the screen
// controller makes it the head popup and freezes the run while another popup is in front.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Transform;
}

namespace lanebound {

class SaveMeAnimateClock;
class SaveMeButton;
class SaveMeCancelButton;

class SaveMePopup : public engine::Component {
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
    // Follows the screen controller: shown and focused while it is the head popup.
    void Update() override;

    // Starts the clock and lays out the buttons for the current price and video.
    void Show();
    // Closed: the clock stops.
    void Hide();
    // The head of the popup queue again: the run (and the clock) go on.
    void GainFocus();
    // Another popup is in front: the run and the clock stand still.
    void LooseFocus();
    // The buttons for the current price and video availability.
    void LayoutButtons();

    float getAnimationDuration() const { return ANIMATION_DURATION; }
    float getAnimationTimeLeft() const { return timeLeft; }
    bool IsShown() const { return _shown; }
    bool HasFocus() const { return _focused; }

    SaveMeAnimateClock* saveMeAnimateClock = nullptr;
    std::string saveMeButtonLabel;
    engine::Transform* WatchVideoBtn = nullptr;
    engine::Transform* UseKeysBtn = nullptr;
    SaveMeButton* saveMeButton = nullptr;
    SaveMeCancelButton* cancelButton = nullptr;
    float timeLeft = 0.0f;
    glm::vec3 originWatchVideoPos{0.0f};
    glm::vec3 originUseKeysVideoPos{0.0f};

private:
    engine::Routine Clock();
    // Builds whatever the scene did not provide.
    void BuildParts();

    bool _shown = false;
    bool _focused = false;
};

} // namespace lanebound

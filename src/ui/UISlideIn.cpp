/*
 * Moves a notice between its off-screen and on-screen positions and times its stay. SlideIn and
 * SlideOut only set the target and flags; Update does the moving and the countdowns, so they
 * advance only while the object is active. SlideIn does not switch the object on, so whoever
 * starts a slide must have activated it.
 */
#include "ui/UISlideIn.h"

#include "ui/UISliderInController.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

namespace lanebound {

void UISlideIn::Awake() {
    transform().SetLocalPosition(posOff);
    _target = posOff;
    gameObject().SetActive(false);
}

void UISlideIn::Setup(const std::string& payload) {
    if (label) label->text = payload;
}

void UISlideIn::SlideIn(std::function<void()> onDidShowCallback) {
    _onDidShowCallback = std::move(onDidShowCallback);
    _target = posOn;
    _readyForNextTimer = readyForNextSeconds;
    _slideOutTimer = slideOutSeconds;
    _callbackTimer = CALLBACK_DELAY;
    _triggerSlideOut = true;
    _triggerReadyForNext = false;
}

void UISlideIn::SlideOut() {
    _target = posOff;
    _triggerReadyForNext = true;
}

// Switches off before telling the controller, so that a next notice reusing this same slide is not
// hidden again afterwards.
void UISlideIn::ReadyForNewMessage() {
    gameObject().SetActive(false);
    if (UISliderInController* controller = UISliderInController::Instance()) controller->ReadyForNextSlide();
}

void UISlideIn::Update() {
    const float d = engine::Time::UnscaledDeltaTime();
    const glm::vec3 at = transform().LocalPosition();
    // The cap stops overshoot: a 0.02 s frame covers a fifth of the remaining distance, and 0.1 s
    // or more lands exactly.
    transform().SetLocalPosition(at + (_target - at) * std::min(1.0f, SPRING * d));
    if (_callbackTimer >= 0.0f) {
        // Falling below zero also disarms the timer, so the callback runs once per SlideIn.
        _callbackTimer -= d;
        if (_callbackTimer < 0.0f && _onDidShowCallback) _onDidShowCallback();
    }
    if (_triggerSlideOut) {
        _slideOutTimer -= d;
        if (_slideOutTimer <= 0.0f) {
            SlideOut();
            _triggerSlideOut = false;
        }
    }
    if (_triggerReadyForNext) {
        _readyForNextTimer -= d;
        if (_readyForNextTimer <= 0.0f) {
            _triggerReadyForNext = false;
            ReadyForNewMessage();
        }
    }
}

} // namespace lanebound

/*
 * Runs a single text message through showing, squashing flat and a short gap, then asks the
 * slide-in controller for the next one. ShowMessage starts the cycle, Update moves it on and Clear
 * breaks it off without asking for another. The phase and one timer hold the whole state; Idle
 * means there is nothing to do.
 */
#include "ui/UIMessageHelper.h"

#include "ui/UISliderInController.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

namespace lanebound {

namespace {
// Showing returns a reference, so the empty case needs a string that outlives the call.
const std::string NOTHING;
}

void UIMessageHelper::Awake() {
    if (!_label) _label = gameObject().GetComponent<engine::UILabel>();
    // The resting height is kept because the squash overwrites the y scale; Update and Clear put
    // it back from here.
    _scaleY = transform().LocalScale().y;
    gameObject().SetActive(false);
}

void UIMessageHelper::ShowMessage(const std::string& text, bool bigText) {
    _wasPermanentlyHidden = false;
    gameObject().SetActive(true);
    if (_label) {
        _label->visible = true;
        _label->text = text;
        _label->color = shownColor;
        _label->fontSize = bigText ? bigFontSize : fontSize;
    }
    _phase = Phase::Showing;
    _timer = SHOW_SECONDS;
}

//   0 s       the text shows
//   2 s       the label squashes flat over 0.2 s
//   +0.5 s    cleared and switched off; the controller shows its next message
void UIMessageHelper::Update() {
    if (_phase == Phase::Idle) return;
    const float d = engine::Time::DeltaTime();
    const glm::vec3 scale = transform().LocalScale();
    switch (_phase) {
        case Phase::Showing:
            if ((_timer -= d) > 0.0f) return;
            _phase = Phase::Squashing;
            _timer = 0.0f;
            return;
        case Phase::Squashing:
            // In this phase the timer runs up from 0 to 1 as the squashed share. A frame of 0.05 s
            // adds 0.25, so the label stands at 75% of its height after one such frame and is flat
            // after four.
            _timer = std::min(1.0f, _timer + d / SQUASH_SECONDS);
            transform().SetLocalScale({scale.x, _scaleY * (1.0f - _timer), scale.z});
            if (_timer < 1.0f) return;
            _phase = Phase::Gap;
            _timer = GAP_SECONDS;
            return;
        case Phase::Gap:
            if ((_timer -= d) > 0.0f) return;
            break;
        case Phase::Idle: return;
    }
    _phase = Phase::Idle;
    if (_label) _label->text.clear();
    transform().SetLocalScale({scale.x, _scaleY, scale.z});
    gameObject().SetActive(false);
    // Told last, when phase, scale and object are already reset, so a message started from this
    // call is not wiped by the clean-up.
    if (UISliderInController* controller = UISliderInController::Instance()) controller->ReadyForNextMessage();
}

void UIMessageHelper::Clear() {
    if (_phase == Phase::Idle) return;
    _phase = Phase::Idle;
    if (_label) _label->text.clear();
    const glm::vec3 scale = transform().LocalScale();
    transform().SetLocalScale({scale.x, _scaleY, scale.z});
    gameObject().SetActive(false);
}

void UIMessageHelper::DisableShowLabel() {
    // An empty label does not count as hidden for good, so SetTemporaryHidden(false) may show it
    // again. The next ShowMessage clears the mark.
    _wasPermanentlyHidden = _label && !_label->text.empty();
    if (_label) _label->visible = false;
}

void UIMessageHelper::SetTemporaryHidden(bool hidden) {
    if (!_label) return;
    _label->visible = !hidden && !_wasPermanentlyHidden;
}

const std::string& UIMessageHelper::Showing() const {
    return _label && _phase != Phase::Idle ? _label->text : NOTHING;
}

} // namespace lanebound

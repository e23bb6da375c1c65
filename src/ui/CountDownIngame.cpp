/*
 * Counts down to the end of a pause and shows the rounded-up seconds in a pulsing label.
 * BegainCountDown sets the state, Update runs it on unscaled time, and OnDisable clears it and
 * hides the labels.
 */
#include "ui/CountDownIngame.h"

#include "game/Game.h"
#include "player/Character.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

#include <cmath>
#include <string>

namespace lanebound {

void CountDownIngame::BegainCountDown(float seconds) {
    countTime = seconds;
    countingdown = true;
    startCount = false;
    SetEnabled(true);
    ShowLabels(true);
    // Cached once, since Update overwrites the label's scale; reading it again on a later
    // countdown could take a pulsed size as the base.
    if (numLbl && _cachedCountdownLabelScale == 0.0f) _cachedCountdownLabelScale = numLbl->transform().LocalScale().x;
    if (numLbl) numLbl->text = std::to_string(static_cast<int>(std::ceil(countTime)));
    if (startLbl) startLbl->text = "Starting in";
}

float CountDownIngame::PulseScale(float base, float time) {
    // At 2.25 with base 1 the scale is 1.875. It grows from 1.5 towards 2 as each number runs out,
    // then drops back.
    const float fraction = time - std::floor(time);
    return base * (2.0f - 0.5f * fraction);
}

void CountDownIngame::Update() {
    if (!countingdown) return;
    const UIScreenController* screens = UIScreenController::Instance();
    if (screens && !screens->GameIsFocused()) return;
    // At this speed a countdown from 3 takes about 1.7 real seconds.
    countTime -= SPEED * engine::Time::UnscaledDeltaTime();
    if (countTime > 0.0f) {
        if (numLbl) {
            numLbl->text = std::to_string(static_cast<int>(std::ceil(countTime)));
            const float s = PulseScale(_cachedCountdownLabelScale > 0.0f ? _cachedCountdownLabelScale : 1.0f, countTime);
            numLbl->transform().SetLocalScale({s, s, 1.0f});
        }
        return;
    }
    if (Game* game = Game::Instance()) {
        game->TriggerPause(false, false);
        if (Character* runner = game->Character()) runner->sameLaneTimeStamp = engine::Time::GameTime();
    }
    SetEnabled(false);
}

void CountDownIngame::OnDisable() {
    countingdown = false;
    startCount = false;
    ShowLabels(false);
}

void CountDownIngame::ShowLabels(bool shown) {
    if (numLbl) numLbl->gameObject().SetActive(shown);
    if (startLbl) startLbl->gameObject().SetActive(shown);
}

} // namespace lanebound

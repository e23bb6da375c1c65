/*
 * Runs a blink cycle off two game times, the start and the end of the next blink. Each update
 * compares the clock with them, shows or hides the closed eyes, and draws a new random wait once
 * the end has passed. Updates do nothing until StartAnimating has been called.
 */
#include "presentation/AvatarEyeAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lanebound {

void AvatarEyeAnimation::StartAnimating() {
    animating = true;
    ScheduleNextBlink(engine::Time::GameTime());
}

void AvatarEyeAnimation::StopAnimating() {
    animating = false;
    ShowClosedEyes(false);
}

void AvatarEyeAnimation::ForceBlink() {
    waitForBlinkEndTime = engine::Time::GameTime();
    blinkEndTime = waitForBlinkEndTime + blinkTime;
}

void AvatarEyeAnimation::ScheduleNextBlink(float from) {
    // A start at 10.0 with a draw of 2.0 shows the closed eyes from 12.0 to 12.1 at the default
    // blink time.
    waitForBlinkEndTime = from + _random.Range(blinkWaitTimeMin, blinkWaitTimeMax);
    blinkEndTime = waitForBlinkEndTime + blinkTime;
}

engine::GameObject* AvatarEyeAnimation::ClosedEyes() const {
    engine::Transform* found = transform().FindDeep(closedEyesName);
    return found ? &found->gameObject() : nullptr;
}

void AvatarEyeAnimation::ShowClosedEyes(bool shown) {
    if (engine::GameObject* eyes = ClosedEyes()) eyes->SetActive(shown);
}

void AvatarEyeAnimation::Update() {
    if (!animating) return;
    if (blinkWaitTimeMax < blinkWaitTimeMin) {
        engine::Log::Warning("AvatarEyeAnimation: You need to make blinkWaitTimeMax larger then or equal blinkWaitTimeMin");
        return;
    }
    const float now = engine::Time::GameTime();
    // The end is tested first, so a slow frame that jumps past the whole blink skips it and waits
    // anew.
    if (now >= blinkEndTime) {
        ShowClosedEyes(false);
        ScheduleNextBlink(now);
    } else {
        ShowClosedEyes(now >= waitForBlinkEndTime);
    }
}

} // namespace lanebound

// The blinks of a character shown in the menus: after a random wait the closed eyes show for a
// moment, then hide until the next blink. The closed eyes are the object of that name under the
// avatar (a look hangs them there), looked up at each blink since a new look replaces them.
#pragma once

#include "engine/core/Random.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class GameObject;
}

namespace lanebound {

class AvatarEyeAnimation : public engine::Component {
public:
    std::string closedEyesName = "ClosedEyes";
    float blinkTime = 0.1f;
    float blinkWaitTimeMax = 5.7f;
    float blinkWaitTimeMin = 0.6f;

    void StartAnimating();
    void StopAnimating();
    // A blink begins now.
    void ForceBlink();
    void Update() override;

    bool animating = false;
    // Game times: the next blink's start and its end.
    float waitForBlinkEndTime = 0.0f;
    float blinkEndTime = 0.0f;

private:
    // Its own source, so the menus never change what the game draws for a seed.
    engine::Random _random{0xA7A7};
    void ScheduleNextBlink(float from);
    void ShowClosedEyes(bool shown);
    engine::GameObject* ClosedEyes() const;
};

} // namespace lanebound

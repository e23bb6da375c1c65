// The idle life of a character shown in the menus: it breathes, and between breaths plays one of
// its idle clips at random, each for its clip's length; popups have their own idles, and an
// unlock plays its celebration clips while the character turns. The eyes blink meanwhile.
#pragma once

#include "engine/core/Random.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
}

namespace lanebound {

class AvatarEyeAnimation;

class AvatarAnimations : public engine::Component {
public:
    // The animation player; when unset, the first found on this object or its ancestors.
    engine::Animation* Target = nullptr;
    AvatarEyeAnimation* eyeAnimation = nullptr;
    bool PlayIdleAnimations = true;
    bool Paused = false;
    std::string Breath = "idle";
    std::string startClip;
    std::vector<std::string> Idles;
    std::vector<std::string> IdlesPopup;
    std::vector<std::string> UnlockPopup;
    // Degrees a second the character turns during an unlock.
    float unlockTurnRate = 50.0f;

    void Start() override;
    void Update() override;

    void StartIdleAnimations();
    void StartIdlePopupAnimations();
    void StartUnlockAnimations();
    void StopIdleAnimations();

    // The clip playing now in the idle sequence ("" when stopped).
    const std::string& Current() const { return _current; }

    bool usePopupIdles = false;
    bool useStartClip = false;
    bool useUnlockIdles = false;
    float nextTime = 0.0f;

private:
    // Its own source, so the menus never change what the game draws for a seed.
    engine::Random _random{0xA7A7};
    bool FindTarget();
    void Begin();
    void PlayNext();
    void Play(const std::string& clip);
    const std::string& PickFrom(const std::vector<std::string>& clips);

    bool _running = false;
    bool _lastWasBreath = false;
    std::string _current;
};

} // namespace lanebound

// The mission-set notice: "Task Set complete" with the multiplier the set reached, or, once the
// storyline is behind the player, the super chest. A burst of sets completed together shows one
// notice per set, each with the multiplier reached at its own completion.
#pragma once

#include "ui/UISlideIn.h"

namespace engine {
class GameObject;
class UISprite;
} // namespace engine

namespace lanebound {

class UISlideInTaskSetHelper : public UISlideIn {
public:
    void Awake() override;
    // Sets the slide up for the profile's raw multiplier `multiplier`.
    void SetupTaskSet(int multiplier);

    engine::UILabel* rewardLabel = nullptr;
    engine::UILabel* rewardShadowLabel = nullptr;
    engine::UILabel* coinLabel = nullptr;
    engine::GameObject* superChest = nullptr;
    engine::UISprite* background = nullptr;
    float backgroundWidth = 390.0f;

    int displayedMultiplier() const { return _displayedMultiplier; }

private:
    int _tasksInStoryLineSet = 0;
    int _displayedMultiplier = 0;
    bool _multiplierIsIncrementing = false;
};

} // namespace lanebound

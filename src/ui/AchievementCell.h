// One row of the achievements screen: what the achievement asks, how far the player is, and its
// reward button, which pays the reward once the achievement is complete (through the gift popup).
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

class AchievementCell : public engine::Component {
public:
    // 1: complete, reward not collected; 2: in progress; 3: collected.
    enum State { ReadyToCollect = 1, InProgress = 2, Collected = 3 };

    void Awake() override;
    void Update() override;
    // Binds the cell to achievement `index` unless already bound (always with `forceInit`).
    void Init(int index, bool forceInit);
    void RefreshUI();
    // The reward button for the state: a check mark once collected, else the button with the
    // reward's icon and amount, lit and pulsing once complete.
    void ResetBtn();
    // Collects the reward of a complete, uncollected achievement; otherwise nothing.
    void OnClick();
    State GetState() const;
    int index() const { return _index; }

    engine::UILabel* iconLabel = nullptr;
    engine::UILabel* textLabel = nullptr;
    engine::UILabel* progressLabel = nullptr;
    engine::UIButton* rewardButton = nullptr;
    engine::UISprite* rewardFill = nullptr;
    engine::UISprite* rewardIcon = nullptr;
    engine::UILabel* rewardAmountLabel = nullptr;
    engine::GameObject* checkMark = nullptr;
    // The button's fill sprite, "{0}" replaced by 2 when the reward is ready and by 1 otherwise.
    std::string fillSpriteFormat = "achievementFill{0}";

private:
    int _index = -1;
    bool _pulsing = false;
};

} // namespace lanebound

// The mission panel on the main menu and the pause screen: the three missions of the current set
// (what is still to do, or the short text of a mission done, dimmed), how much of the set is done,
// the set's number and the multiplier completing it earns (the super chest at the top multiplier).
// It is one element both screens load; where it sits on each comes from its data.
#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

class TaskPanel : public engine::Component {
public:
    static constexpr int MAX_MULTIPLIER = 30;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Writes the current set onto the panel.
    void Refresh();

    std::vector<engine::UILabel*> missionLabels;
    std::vector<engine::UILabel*> numberLabels;
    engine::UILabel* setLabel = nullptr;
    engine::UILabel* progressLabel = nullptr;
    engine::UISprite* progressFill = nullptr;
    float progressWidth = 600.0f;
    engine::UILabel* rewardTopLabel = nullptr;
    engine::UILabel* rewardBottomLabel = nullptr;
    engine::UILabel* goalLabel = nullptr;
    engine::UILabel* goalCaptionLabel = nullptr;
    engine::GameObject* superChest = nullptr;
    // Opens the achievements; shown only in the menus.
    engine::UIButton* achievementsButton = nullptr;
    // Local position on each screen that loads the panel, by the screen's name.
    std::map<std::string, glm::vec3> placement;

private:
    // What the panel last showed: the set and which missions were done.
    int _shownSet = -2;
    std::vector<bool> _shownDone;
    std::vector<int> _shownProgress;
};

} // namespace lanebound

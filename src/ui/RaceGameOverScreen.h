// The race result screen "MatchGameoverUI": the three runners' rows fastest first, the player's
// medal and place, the race's coins (banked at the finish) with the double-coins offer (a
// rewarded video, reward id 5), and the ways on: race again or the menu.
#pragma once

#include "ui/UIBaseScreen.h"

#include "engine/core/Event.h"
#include "engine/render/Color.h"

#include <array>
#include <string>

namespace engine {
class UIButton;
class UILabel;
class UISprite;
class UITweener;
} // namespace engine

namespace lanebound {

class RaceGameOverCell;

class RaceGameOverScreen : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "MatchGameoverUI";

    void Awake() override;
    void OnDestroy() override;
    // Fills the rows, the medal and the coins from the race just finished.
    void Show() override;
    void Hide() override;

    // The double button: needs the network and a rewarded video.
    void OnDoubleClick();
    void SetDoubleView(bool active);
    void UpdateDoubleCoinLabels();
    // The video was watched: the race's coins are paid once more.
    void PayDoubledCoins();
    int Coins() const { return _coins; }
    bool Doubled() const { return _doubled; }

    engine::UILabel* coinLbl = nullptr;
    engine::Color doubleCoinLabelColor{1.0f, 0.92f, 0.016f, 1.0f};
    engine::Color coinLabelColor;
    engine::UISprite* medalSpr = nullptr;
    engine::UILabel* mineMedalLbl = nullptr;
    engine::UIButton* doubleCollider = nullptr;
    engine::UIButton* chestButton = nullptr;
    engine::UIButton* againButton = nullptr;
    engine::UIButton* menuButton = nullptr;
    RaceGameOverCell* one = nullptr;
    RaceGameOverCell* two = nullptr;
    RaceGameOverCell* three = nullptr;
    std::array<std::string, 3> medalSprName{"medalGold", "medalSilver", "medalBronze"};

private:
    engine::EventHandle _advertHandle = 0;
    int _coins = 0;
    bool _doubled = false;
};

} // namespace lanebound

// The main menu "FrontUI": its play button starts an endless run.
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class MainScreen : public UIBaseScreen {
public:
    // Wires the play and top-list buttons.
    void Awake() override;
    // The elements, and the coin box with both balances.
    void Init() override;
    // The footer; its top-list button is the menu's.
    void InitFooter() override;

    // The endless play button: selects the endless manager, then starts.
    void TapEndlessStartOnClick();
    // Starts a run with the selected manager and shows the in-run display; without a game
    // controller in the scene it shows the game-over screen instead.
    static void StartGame();

    engine::UIButton* endless = nullptr;
    // Opens the weekly top list "RankScreen".
    engine::UIButton* rankButton = nullptr;
    engine::UILabel* titleLabel = nullptr;
};

} // namespace lanebound

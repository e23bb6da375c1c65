// The main menu "FrontUI": its play button starts an endless run, the race button a race once the
// player has collected more than 5000 coins in runs (until then it shows locked), and it shows the
// best score and the helmets in stock.
#pragma once

#include "ui/UIBaseScreen.h"

#include "engine/render/Color.h"

#include <string>

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class MainScreen : public UIBaseScreen {
public:
    // Coins collected in runs that open the race.
    static constexpr int RACE_UNLOCK_COINS = 5001;

    // Wires the play and top-list buttons.
    void Awake() override;
    // The elements, and the coin box with both balances.
    void Init() override;
    // The footer; its top-list button is the menu's.
    void InitFooter() override;
    // The best score, the helmets in stock and the race button's state.
    void Show() override;
    void OnEnable() override;
    void OnDisable() override;

    // The helmet label shows the helmets in stock.
    void UpdatehelmLabel();
    // The race button: selects the race manager, then starts (the race search needs the network).
    void TapAthleticsStartOnClick();
    bool RaceUnlocked() const;

    // The endless play button: selects the endless manager, then starts.
    void TapEndlessStartOnClick();
    // Starts a run with the selected manager and shows the in-run display; without a game
    // controller in the scene it shows the game-over screen instead.
    static void StartGame();

    engine::UIButton* endless = nullptr;
    // Opens the weekly top list "RankScreen".
    engine::UIButton* rankButton = nullptr;
    engine::UILabel* titleLabel = nullptr;
    engine::UILabel* helmetNumLabel = nullptr;
    engine::UILabel* bestLabel = nullptr;
    // The race button and its sprite names when open and when locked.
    engine::UIButton* athletics = nullptr;
    std::string athleticsEnable = "roundedButton";
    std::string athleticsDisable = "roundedButtonLocked";
    // The popup of the day has been chosen for this menu's life.
    bool hasShowAd = false;

private:
    engine::EventHandle _powerupHandle = 0;
    engine::Color _raceColor = engine::Color::White();
};

} // namespace lanebound

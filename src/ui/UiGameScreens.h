// The screens' side of what the game asks of them (GameScreens): the screen controller's menu and
// game-over hand-over, the save-me popup, the in-run display's count-in and the payout of watched
// videos. Put in force with the screens' component types.
#pragma once

#include "game/GameScreens.h"
#include "ui/AdvertRewardDispatch.h"

namespace lanebound {

class UiGameScreens : public GameScreens {
public:
    // The one set of screens the ui puts in force.
    static UiGameScreens& Shared();

    void ShowMainMenu() override;
    bool PauseScreenOnTop() const override;
    void EndlessGameOver() override;
    void RaceGameOver() override;
    void ReleaseGetButton() override;
    void OfferSaveMe() override;
    void CountInAfterRevive(Game& game) override;
    engine::Routine PayAdvertRewardLater(int rewardId) override;

private:
    AdvertRewardDispatch _advertRewards;
};

} // namespace lanebound

// What the game controller and its run managers ask of the screens: the main menu, the game-over
// hand-over, the save-me offer, the count-in after a revive and the payout of a watched video.
// The screens put theirs in force with their component types; without them play goes on with no
// screen at all (a revived run resumes after the count-in's length).
#pragma once

#include "engine/routines/Routine.h"

namespace lanebound {

class Game;

class GameScreens {
public:
    // The count-in after a revive: seconds shown, and how much faster than real time they run.
    static constexpr float COUNT_IN_SECONDS = 3.0f;
    static constexpr float COUNT_IN_SPEED = 1.75f;

    virtual ~GameScreens() = default;

    virtual void ShowMainMenu() {}
    // "PauseUI" is the top screen.
    virtual bool PauseScreenOnTop() const { return false; }
    // A finished endless run hands over to the game-over screen.
    virtual void EndlessGameOver() {}
    // A finished race hands over to the race result screen.
    virtual void RaceGameOver() {}
    // A new run starts with the menu's get button released.
    virtual void ReleaseGetButton() {}
    // The save-me offer opens.
    virtual void OfferSaveMe() {}
    // Counts a revived run in; without screens the run resumes after the count-in's length.
    virtual void CountInAfterRevive(Game& game);
    // The payout of a finished rewarded video, for the game controller to run as its routine.
    virtual engine::Routine PayAdvertRewardLater(int /*rewardId*/) { return {}; }

    // Stands in for a display's count-in: as long, in real time, and then lifts the pause unless
    // the run has moved on meanwhile (left for the menu, or paused by the player).
    static engine::Routine ResumeAfterCountIn(Game& game);

    // The screens in force; the no-screen ones when none are set.
    static GameScreens& Current();
    // Not owned; nullptr goes back to no screens.
    static void Set(GameScreens* screens);
};

} // namespace lanebound

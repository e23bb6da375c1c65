// A test's drill of the spending paths on the game's own screens, for killing the game in the
// middle of them: once the main menu shows it gives the profile a budget, opens the chest screen
// and then, one after another, buys and opens a gold chest, buys a silver chest (it starts
// unlocking), opens it at once for gems, buys a container place, buys a helmet and buys a
// character, round after round. Each step prints "drill <n> begin <what>" before it acts and,
// once its saves are on the disk (and a chest's reveal has played), "drill <n> state <profile>"
// with the profile as `profile show` prints it, on one line.
#pragma once

#include "engine/app/FramePhase.h"

#include <string>

namespace lanebound {

class ShopDrill : public engine::FrameListener {
public:
    static constexpr int COINS_BUDGET = 200000;
    static constexpr int KEYS_BUDGET = 5000;
    // Frames a chest's reveal plays before the drill closes it.
    static constexpr int REVEAL_FRAMES = 40;

    explicit ShopDrill(int steps) : _steps(steps) {}

    bool Done() const { return _done; }
    void OnFramePhase(engine::FramePhase phase) override;

    // The steps' names, in the order the drill takes them round after round.
    static const char* StepName(int step);

private:
    enum class Stage { Menu, Act, Reveal };

    // Acts for step `step`; false when it found nothing to do (the step still counts).
    static bool Act(int step);
    static void PrintState(const std::string& what);

    int _steps;
    int _step = 0;
    Stage _stage = Stage::Menu;
    int _waitFrames = 0;
    bool _done = false;
};

} // namespace lanebound

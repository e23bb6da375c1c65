// A run of the shipped game past its intro on the ordinary track (no tutorial), for the power-up
// states that take the runner off the ground.
#pragma once

#include "game/LaunchFixture.h"

#include "game/Game.h"
#include "player/Character.h"
#include "track/Track.h"

#include <functional>

namespace lanebound {

class ShippedRun : public LaunchFixture {
protected:
    void StartRun() {
        Launch();
        UntilMenu();
        game = Game::Instance();
        Track::Instance()->tutorial = false;
        game->SetGameManager(true);
        game->StartNewRun(false);
        ASSERT_TRUE(Until([this] { return game->IsInRunningMode(); }, 5.0f));
        runner = game->Character();
    }
    // Frames until done, at most `seconds` of game time; whether it came true.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    Game* game = nullptr;
    Character* runner = nullptr;
};

} // namespace lanebound

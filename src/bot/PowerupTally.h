// The autoplay report's record of power-ups: per kind how many were picked up and started, and
// how many seconds they ran, over the whole session; read from the run statistics each frame.
#pragma once

#include "profile/PropType.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lanebound {

struct ActiveProp;
class GameStats;

class PowerupTally {
public:
    struct Kind {
        std::string name;    // the report's key
        PropType type; // _notset: the spring jump
        int (*pickups)(const GameStats&) = nullptr; // the run's pickup counter (none for the helmet)
        int picked = 0;
        int started = 0;
        double secondsActive = 0.0;
        int lastPickups = 0;
    };

    PowerupTally();
    // One frame of deltaTime seconds: counts new pickups, newly started timers and running time;
    // the spring jump has no timer, so its starts and time come from whether the runner is in one.
    void Observe(const GameStats* stats, bool inSpringJump, float deltaTime);
    // {"magnet": {"picked", "started", "seconds_active"}, ..., "helmet_saves",
    //  "spring_jump_bonuses": {"shown", "picked"}, "turbo_pickups": {"shown", "picked"}} as JSON text.
    std::string ToJson() const;
    const Kind* Find(PropType type) const;
    int helmetSaves = 0;
    // The spring jump's landing bonus: jumps that showed one, and those whose bonus was collected.
    int springBonusesShown = 0;
    int springBonusesPicked = 0;
    // The head start's turbo pickups: those shown over the head starts flown, and those collected.
    int turboPickupsShown = 0;
    int turboPickupsPicked = 0;

private:
    Kind* FindKind(PropType type);
    void ObserveSpringBonus();
    void ObserveTurboPickups();

    std::array<Kind, 6> _kinds;
    bool _wasInSpringJump = false;
    const void* _bonusSeen = nullptr;
    bool _bonusCounted = false;
    bool _wasInHeadStart = false;
    // Last frame's timers, held so a new timer is never mistaken for one that ended.
    std::vector<std::shared_ptr<ActiveProp>> _seen;
};

} // namespace lanebound

/*
 * Turns a frame-by-frame look at the run statistics and two power-up singletons into totals that
 * outlive a single run. Each Observe call compares the present state with what the previous call
 * left behind, so starts, pickups and landings are counted at the frame where something changes.
 * The table of kinds drives the counting: pickups come from an entry's counter function, timers
 * are matched by prop type, and the spring jump is fed by a flag. ToJson only reads the totals.
 */
#include "bot/PowerupTally.h"

#include "game/GameStats.h"
#include "powerups/Flypack.h"
#include "powerups/SpringJump.h"
#include "track/TrackObject.h"
#include "track/pickups/IPickup.h"

#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace lanebound {

// The spring jump borrows _notset as its type so that FindKind can reach it. The helmet has no
// counter function, so its picked total stays 0.
PowerupTally::PowerupTally()
    : _kinds{Kind{"magnet", PropType::coinmagnet, [](const GameStats& s) { return s.coinMagnetsPickups(); }},
             Kind{"double_coins", PropType::doubleCoins, [](const GameStats& s) { return s.doubleCoinsPickups(); }},
             Kind{"double_score", PropType::doubleMultiplier,
                  [](const GameStats& s) { return s.doubleMultiplierPickups(); }},
             Kind{"flypack", PropType::flypack, [](const GameStats& s) { return s.flypackPickups(); }},
             Kind{"spring_jump", PropType::_notset, [](const GameStats& s) { return s.springJumperPickups(); }},
             Kind{"helmet", PropType::helmet, nullptr}} {}

const PowerupTally::Kind* PowerupTally::Find(PropType type) const {
    for (const Kind& kind : _kinds) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

PowerupTally::Kind* PowerupTally::FindKind(PropType type) {
    return const_cast<Kind*>(static_cast<const PowerupTally*>(this)->Find(type));
}

void PowerupTally::Observe(const GameStats* stats, bool inSpringJump, float deltaTime) {
    if (Kind* spring = FindKind(PropType::_notset)) {
        // Only the change from false to true is a start: flags of no, yes, yes, no, yes give two
        // starts and three frames of running time.
        if (inSpringJump && !_wasInSpringJump) ++spring->started;
        if (inSpringJump) spring->secondsActive += deltaTime;
    }
    _wasInSpringJump = inSpringJump;
    ObserveSpringBonus();
    ObserveTurboPickups();
    // The bonus and turbo checks above do not need the statistics, so they run even on a frame
    // without them.
    if (!stats) return;
    for (Kind& kind : _kinds) {
        if (!kind.pickups) continue;
        // The counters start again from 0 with every run.
        const int now = kind.pickups(*stats);
        // Going from 3 to 5 adds 2. A drop to 0 in a new run adds nothing but lowers the base, so
        // the next pickup counts again.
        if (now > kind.lastPickups) kind.picked += now - kind.lastPickups;
        kind.lastPickups = now;
    }
    const auto& active = stats->GetActivePowerups();
    for (const std::shared_ptr<ActiveProp>& entry : active) {
        // A timer typed _notset is skipped, since the lookup would return the spring jump's entry.
        Kind* kind = entry->type == PropType::_notset ? nullptr : FindKind(entry->type);
        if (!kind) continue;
        // Timers are compared by object, not type: an extended timer adds no start, a new object
        // does.
        if (std::find(_seen.begin(), _seen.end(), entry) == _seen.end()) ++kind->started;
        if (entry->timeLeft > 0.0f) kind->secondsActive += deltaTime;
    }
    _seen = active;
}

// A bonus is counted as shown when a jump puts one out, and as picked when it stops being
// collectable while it is still the one shown.
void PowerupTally::ObserveSpringBonus() {
    const SpringJump* spring = SpringJump::Instance();
    const TrackObject* bonus = spring ? spring->bonusShown : nullptr;
    const IPickup* pickup = bonus ? bonus->gameObject().GetComponent<IPickup>() : nullptr;
    if (bonus != _bonusSeen) {
        _bonusSeen = bonus;
        _bonusCounted = false;
        if (bonus) ++springBonusesShown;
    }
    // CanPickup may stay false for many frames; the flag limits a bonus to one pick.
    if (pickup && !_bonusCounted && !pickup->CanPickup()) {
        _bonusCounted = true;
        ++springBonusesPicked;
    }
}

// A head start's turbo pickups are all placed at its take-off; they are counted as it lands, each
// shown one picked when it can no longer be collected.
void PowerupTally::ObserveTurboPickups() {
    const Flypack* flypack = Flypack::Instance();
    const bool inHeadStart = flypack && flypack->isActive && flypack->headStart;
    if (_wasInHeadStart && !inHeadStart) {
        for (const TrackObject* shown : flypack ? flypack->ShownTurboPickups() : std::array<TrackObject*, 3>{}) {
            const IPickup* pickup = shown ? shown->gameObject().GetComponent<IPickup>() : nullptr;
            if (!pickup) continue;
            ++turboPickupsShown;
            if (!pickup->CanPickup()) ++turboPickupsPicked;
        }
    }
    _wasInHeadStart = inHeadStart;
}

std::string PowerupTally::ToJson() const {
    nlohmann::ordered_json j;
    for (const Kind& kind : _kinds) {
        // Seconds are rounded to a tenth: 12.34 becomes 123.4, then 123, then 12.3.
        j[kind.name] = {{"picked", kind.picked},
                        {"started", kind.started},
                        {"seconds_active", std::round(kind.secondsActive * 10.0) / 10.0}};
    }
    j["helmet_saves"] = helmetSaves;
    j["spring_jump_bonuses"] = {{"shown", springBonusesShown}, {"picked", springBonusesPicked}};
    j["turbo_pickups"] = {{"shown", turboPickupsShown}, {"picked", turboPickupsPicked}};
    return j.dump();
}

} // namespace lanebound

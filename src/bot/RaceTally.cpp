/*
 * Appends one record each time the race-finished event fires, copied from the race manager's state
 * at that moment.
 */
#include "bot/RaceTally.h"

#include "game/RaceManager.h"

namespace lanebound {

RaceTally::RaceTally() { _finishedHandle = RaceManager::OnRaceFinished.Subscribe([this] { OnFinished(); }); }

// The subscribed callback captures this, so it must not outlive the tally.
RaceTally::~RaceTally() { RaceManager::OnRaceFinished.Unsubscribe(&_finishedHandle); }

void RaceTally::OnFinished() {
    const RaceManager* manager = RaceManager::Instance();
    if (!manager) return;
    Race race;
    race.course = manager->Course() ? manager->Course()->id : std::string();
    race.finishMs = manager->LastRecord().finishMs;
    race.finishFrame = manager->LastRecord().finishFrame;
    race.coins = manager->CoinsBanked();
    const std::vector<RaceManager::Result>& results = manager->Results();
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].mine) {
            // The place is the index in the results plus one; it stays 0 if no entry is the
            // player's.
            race.position = static_cast<int>(i) + 1;
        } else {
            race.opponents.push_back({results[i].name, results[i].finishMs});
        }
    }
    _races.push_back(std::move(race));
}

} // namespace lanebound

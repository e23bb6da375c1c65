/*
 * Holds the one runner, game and profile link in force; while a pointer is null its getter hands
 * out the static default instead.
 */
#include "track/TrackLinks.h"

namespace lanebound {

namespace {
TrackRunnerLink defaultRunner;
TrackGameLink defaultGame;
TrackProfileLink defaultProfile;
TrackRunnerLink* runner = nullptr;
TrackGameLink* game = nullptr;
TrackProfileLink* profile = nullptr;
} // namespace

TrackRunnerLink& TrackLinks::Runner() { return runner ? *runner : defaultRunner; }
TrackGameLink& TrackLinks::Game() { return game ? *game : defaultGame; }
TrackProfileLink& TrackLinks::Profile() { return profile ? *profile : defaultProfile; }
// Listeners subscribed to the previous link's events stay on that object.
void TrackLinks::SetRunner(TrackRunnerLink* link) { runner = link; }
void TrackLinks::SetGame(TrackGameLink* link) { game = link; }
void TrackLinks::SetProfile(TrackProfileLink* link) { profile = link; }

} // namespace lanebound

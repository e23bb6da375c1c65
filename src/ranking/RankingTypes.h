// The online ranking's scene and template types, and its start-up wiring.
#pragma once

#include <string>

namespace engine {
class ComponentRegistry;
class World;
} // namespace engine

namespace lanebound {

void RegisterRankingTypes(engine::ComponentRegistry& registry);

// Stores a base address given on the command line in the settings ("RankingUrl"; "" makes the
// game offline), then starts the request manager, which registers the player and pushes waiting
// scores. With `openRankScreen` the standings open once the main menu shows.
void StartRanking(engine::World& world, const std::string* rankingUrl, bool openRankScreen);

} // namespace lanebound

/*
 * Keeps a register of high coin lines so that they can be toggled or cleared together. It lists a
 * line at most once and does not own it, so a line must be removed before it goes away. Removing
 * an unlisted line does nothing.
 */
#include "track/pickups/LineManager.h"

#include "track/pickups/ObjectLine.h"

#include "platform/FindOrCreateSingleton.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace lanebound {

LineManager* LineManager::Instance() {
    static engine::InstanceCache<LineManager> cache;
    return FindOrCreateSingleton(cache, "LineManager", false);
}

void LineManager::AddLine(ObjectLine& line) {
    if (std::find(topLevelPlaced.begin(), topLevelPlaced.end(), &line) == topLevelPlaced.end())
        topLevelPlaced.push_back(&line);
}

void LineManager::RemoveLine(ObjectLine& line) { std::erase(topLevelPlaced, &line); }

void LineManager::ToggleLines(bool active) {
    for (ObjectLine* line : topLevelPlaced) line->ToggleCoinVisibility(active);
}

void LineManager::ClearTopLevelLines() {
    // Walks a copy, so the loop stays valid even if the register changes while coins are removed.
    const std::vector<ObjectLine*> lines = topLevelPlaced;
    topLevelPlaced.clear();
    for (ObjectLine* line : lines) {
        line->ToggleCoinVisibility(true);
        line->RemoveCoins();
    }
}

} // namespace lanebound

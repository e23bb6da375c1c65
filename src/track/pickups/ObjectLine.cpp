/*
 * Lays a straight row of pooled coins from the pattern's position along its forward axis. A high
 * row also joins the LineManager, and _registered remembers this so that OnDeactivate knows to
 * take it out.
 */
#include "track/pickups/ObjectLine.h"

#include "track/TrackLinks.h"
#include "track/pickups/LineManager.h"

#include "engine/scene/Transform.h"

namespace lanebound {

void ObjectLine::Setup() {
    CoinPattern::Setup();
    if (HasPool()) LineManager::Instance();
}

void ObjectLine::OnActivate() {
    if (!HasPool()) return;
    const glm::vec3 origin = transform().Position();
    const glm::vec3 forward = transform().Forward();
    // With the default length and spacing this gives seven coins, at 0 to 90.
    for (float d = 0.0f; d < length && spacing > 0.0f; d += spacing) PlaceCoin(origin + forward * d);
    if (origin.y > topLevelHight) {
        if (LineManager* manager = LineManager::Instance()) manager->AddLine(*this);
        _registered = true;
        // The coins are laid even when hidden, so ToggleLines can show them later.
        if (TrackLinks::Runner().Position().y < topLevelHight || TrackLinks::Game().IsInFlypackMode())
            ToggleCoinVisibility(false);
    }
}

void ObjectLine::OnDeactivate() {
    if (_registered) {
        if (LineManager* manager = LineManager::Instance()) manager->RemoveLine(*this);
        _registered = false;
    }
    RemoveCoins();
}

} // namespace lanebound

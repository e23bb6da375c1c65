// Puts the game's and the profile's views in force for the track while the game controller
// lives, and tells the laid coins when the profile's double-coins flag changes.
#pragma once

#include "game/GameTrackLink.h"
#include "game/ProfileTrackLink.h"

#include "engine/scene/Component.h"

#include <memory>

namespace lanebound {

class TrackLinksInstaller : public engine::Component {
public:
    // Installs both links on top of the Game on this object (else the scene's).
    void Awake() override;
    // Broadcasts a double-coins change to the "Coin" pool.
    void Update() override;
    // Uninstalls whichever of its links are still in force.
    void OnDestroy() override;

    // Nullptr before Awake or without a game controller.
    GameTrackLink* gameLink() const { return _gameLink.get(); }
    ProfileTrackLink* profileLink() const { return _profileLink.get(); }

private:
    std::unique_ptr<GameTrackLink> _gameLink;
    std::unique_ptr<ProfileTrackLink> _profileLink;
    bool _doubleCoins = false;
};

} // namespace lanebound

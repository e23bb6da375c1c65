// The track's links in force for the game controller's lifetime, and the coin look broadcast.
#include "game/TrackLinksInstaller.h"

#include "game/Game.h"
#include "track/PoolManager.h"
#include "track/TrackLinks.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

void TrackLinksInstaller::Awake() {
    Game* game = gameObject().GetComponent<Game>();
    if (!game) game = Game::Instance();
    if (game) {
        _gameLink = std::make_unique<GameTrackLink>(*game);
        TrackLinks::SetGame(_gameLink.get());
    }
    _profileLink = std::make_unique<ProfileTrackLink>();
    TrackLinks::SetProfile(_profileLink.get());
    _doubleCoins = _profileLink->DoubleCoins();
}

// The flag is read each frame rather than heard from the profile's event: the profile can be
// replaced (a reload, a fresh start) while the scene runs, and a subscription would outlive it.
// The pool's own look change takes a frame, so the one-frame lag is never seen.
void TrackLinksInstaller::Update() {
    if (!_profileLink) return;
    const bool doubleCoins = _profileLink->DoubleCoins();
    if (doubleCoins == _doubleCoins) return;
    _doubleCoins = doubleCoins;
    if (PoolManager* pools = PoolManager::Instance()) pools->ResetSpawnedObjects("Coin", doubleCoins);
}

void TrackLinksInstaller::OnDestroy() {
    if (_gameLink && &TrackLinks::Game() == _gameLink.get()) TrackLinks::SetGame(nullptr);
    if (_profileLink && &TrackLinks::Profile() == _profileLink.get()) TrackLinks::SetProfile(nullptr);
    _gameLink.reset();
    _profileLink.reset();
}

} // namespace lanebound

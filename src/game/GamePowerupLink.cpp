/*
 * Forwards power-up requests to the game controller, its statistics and the sounds in force,
 * looking them up on each call. Where no controller or statistics are found, timers and speeds
 * fall back to the PowerupGameLink base and counts are dropped.
 */
#include "game/GamePowerupLink.h"

#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameSounds.h"
#include "game/GameStats.h"
#include "powerups/CharacterAttachmentCollection.h"

namespace lanebound {

namespace {
// The controller's statistics win; the GameStats singleton is asked only when there is no
// controller or its pointer is null.
GameStats* Stats() {
    const Game* game = Game::Instance();
    return game && game->stats ? game->stats : GameStats::Instance();
}
} // namespace

std::shared_ptr<ActiveProp> GamePowerupLink::RegisterPowerup(PropType type) {
    GameStats* stats = Stats();
    return stats ? stats->RegisterPowerup(type) : PowerupGameLink::RegisterPowerup(type);
}

// Adding 1 through the setter also reports to the missions, which a bare increment would miss.
void GamePowerupLink::CountPickedUpPowerup() {
    if (GameStats* stats = Stats()) stats->SetPickedUpPowerups(stats->pickedUpPowerups() + 1);
}

void GamePowerupLink::CountMagnetCoin() {
    if (GameStats* stats = Stats()) stats->SetCoinsCoinMagnet(stats->coinsCoinMagnet() + 1);
}

float GamePowerupLink::NormalizedGameSpeed() const {
    const Game* game = Game::Instance();
    return game ? game->NormalizedGameSpeed() : PowerupGameLink::NormalizedGameSpeed();
}

// A controller speed of 0 or below counts as no speed, so the base's value is returned instead.
float GamePowerupLink::LevelSpeed() const {
    const Game* game = Game::Instance();
    const float speed = game ? game->CurrentLevelSpeed() : 0.0f;
    return speed > 0.0f ? speed : PowerupGameLink::LevelSpeed();
}

CharacterAttachmentCollection* GamePowerupLink::Attachments() {
    Game* game = Game::Instance();
    return game ? &game->Attachment() : nullptr;
}

// Reads the endless manager's hit only; false when there is no such manager.
bool GamePowerupLink::LastHitWasWater() const {
    const Game* game = Game::Instance();
    const EndlessManager* manager = game ? game->EndlessManager() : nullptr;
    return manager && manager->hitType == BasePlayer::CriticalHitType::FallIntoWater;
}

void GamePowerupLink::PlaySound(const std::string& sound) { GameSounds::Current().PlayClip(sound, 1.0f); }

void GamePowerupLink::PauseAttachmentsInFlight() {
    if (Game* game = Game::Instance()) game->Attachment().PauseInFlypackMode();
}

void GamePowerupLink::ContinueAttachments() {
    if (Game* game = Game::Instance()) game->Attachment().Continue();
}

} // namespace lanebound

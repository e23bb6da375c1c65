// The track's view of the game: reads go to Game and its states, pickups are credited to the run
// statistics exactly as the track reports them, power-ups start on the game's attachment set.
#include "game/GameTrackLink.h"

#include "game/Game.h"
#include "game/GameSounds.h"
#include "game/GameStats.h"
#include "player/Character.h"
#include "player/Speed.h"
#include "powerups/CharacterAttachment.h"
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/CoinMagnet.h"
#include "powerups/DoubleCoins.h"
#include "powerups/DoubleScore.h"
#include "powerups/Flypack.h"
#include "powerups/Helmet.h"
#include "powerups/SpringJump.h"
#include "profile/EnumNames.h"
#include "profile/Upgrades.h"
#include "track/OnlyOneTheme.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"

#include <string>

namespace lanebound {

namespace {
using Counter = TrackGameLink::Counter;

// One run-statistics counter: read, then written back through its setter so the missions hear.
struct CounterAccess {
    // Member pointers let one table serve all the listed tallies: Count calls the pair on
    // whichever GameStats it holds, so supporting another tally takes a row in the table and no
    // new branch.
    int (GameStats::*get)() const;
    void (GameStats::*set)(int);
};

// The counter behind each of the track's tallies; energy has none (no mission or screen reads it).
const CounterAccess* AccessOf(Counter counter) {
    // Built once, at the first call, and constant afterwards, so the pointer handed out into it
    // stays valid between calls.
    static const std::map<Counter, CounterAccess> table{
        {Counter::coinsInAir, {&GameStats::coinsInAir, &GameStats::SetCoinsInAir}},
        {Counter::coinsWithFlypack, {&GameStats::coinsWithFlypack, &GameStats::SetCoinsWithFlypack}},
        {Counter::coinsWithSpringJump, {&GameStats::coinsWithSpringJump, &GameStats::SetCoinsWithSpringJump}},
        {Counter::coinsCollectedOnLeftTrack,
         {&GameStats::coinsCollectedOnLeftTrack, &GameStats::SetCoinsCollectedOnLeftTrack}},
        {Counter::coinsCollectedOnCenterTrack,
         {&GameStats::coinsCollectedOnCenterTrack, &GameStats::SetCoinsCollectedOnCenterTrack}},
        {Counter::coinsCollectedOnRightTrack,
         {&GameStats::coinsCollectedOnRightTrack, &GameStats::SetCoinsCollectedOnRightTrack}},
        {Counter::chestPickups, {&GameStats::chestPickups, &GameStats::SetChestPickups}},
        {Counter::coinMagnetsPickups, {&GameStats::coinMagnetsPickups, &GameStats::SetCoinMagnetsPickups}},
        {Counter::doubleCoinsPickups, {&GameStats::doubleCoinsPickups, &GameStats::SetDoubleCoinsPickups}},
        {Counter::doubleMultiplierPickups,
         {&GameStats::doubleMultiplierPickups, &GameStats::SetDoubleMultiplierPickups}},
        {Counter::flypackPickups, {&GameStats::flypackPickups, &GameStats::SetFlypackPickups}},
        {Counter::gemsPickup, {&GameStats::gemsPickup, &GameStats::SetGemsPickup}},
        {Counter::springJumperPickups, {&GameStats::springJumperPickups, &GameStats::SetSpringJumperPickups}},
    };
    // A tally without a row gives null, which Count takes as nothing to record.
    const auto it = table.find(counter);
    return it == table.end() ? nullptr : &it->second;
}
} // namespace

// The subscription captures this, which is why the link cannot be copied and why the destructor
// has to end it: a pause change after that would otherwise reach a dead object.
GameTrackLink::GameTrackLink(Game& game) : _game(&game) {
    _pauseHandle = game.OnPauseChange.Subscribe([this](bool paused) { OnPauseChange.Invoke(paused); });
}

GameTrackLink::~GameTrackLink() {
    // The game may go first. GameNow then gives null, and there is no event left to unsubscribe
    // from.
    if (Game* game = GameNow()) game->OnPauseChange.Unsubscribe(&_pauseHandle);
}

std::shared_ptr<const engine::AudioClip> GameTrackLink::SoundClip(const std::string& sound) {
    return GameSounds::Current().Clip(sound);
}

void GameTrackLink::PlaySound(const std::string& sound, float pitch) {
    GameSounds::Current().PlayClip(sound, pitch);
}

bool GameTrackLink::IsInGame() const {
    // The state queries share this pattern: the game is resolved afresh through the weak
    // reference, and a game that is gone reads as false.
    const Game* game = GameNow();
    return game && game->IsInGame.Get();
}

bool GameTrackLink::IsRaceRun() const {
    const Game* game = GameNow();
    return game && game->IsInRaceGame();
}

bool GameTrackLink::IsInFlypackMode() const {
    const Game* game = GameNow();
    return game && game->IsInFlypackMode();
}

bool GameTrackLink::IsSpringJumpActive() const {
    const Game* game = GameNow();
    // The game can exist without a spring jump, so the pointer is tested before isActive is read.
    return game && game->SpringJump() && game->SpringJump()->isActive;
}

bool GameTrackLink::IsFlypackActive() const {
    const Game* game = GameNow();
    return game && game->Flypack() && game->Flypack()->isActive;
}

float GameTrackLink::CurrentSpeed() const {
    const Game* game = GameNow();
    return game ? game->CurrentSpeed() : 0.0f;
}

// Before the first run the speed model has not started: the track lays its arcs for the
// normal level speed then.
float GameTrackLink::LevelSpeed() const {
    const Game* game = GameNow();
    const float speed = game ? game->CurrentLevelSpeed() : 0.0f;
    // Zero or less counts as not started: a level speed of 0 gives the base class's value, while
    // 120 is returned as it is.
    return speed > 0.0f ? speed : TrackGameLink::LevelSpeed();
}

float GameTrackLink::MinimumNormalSpeed() const {
    const Game* game = GameNow();
    // The speed model is reached through the runner, and either may be absent. A null on the way,
    // or a minimum that is not above zero, falls back to the base class's value.
    const Speed* speed = game && game->Character() ? game->Character()->speed() : nullptr;
    return speed && speed->MinimumSpeed() > 0.0f ? speed->MinimumSpeed() : TrackGameLink::MinimumNormalSpeed();
}

float GameTrackLink::DistancePerMeter() const {
    const Game* game = GameNow();
    return game ? game->distancePerMeter : TrackGameLink::DistancePerMeter();
}

void GameTrackLink::StartFlypack() {
    if (Game* game = GameNow()) game->StartFlypack();
}

void GameTrackLink::StartSpringJump(bool willShowPickup) {
    if (Game* game = GameNow()) game->StartSpringJump(willShowPickup);
}

void GameTrackLink::PlaceFlightCoins(float pieceZ) {
    const Game* game = GameNow();
    if (game && game->Flypack()) game->Flypack()->PlacePickups(pieceZ);
}

void GameTrackLink::BindPowerup(PropType type, CharacterAttachment* attachment) {
    // Null erases the entry instead of storing an empty one, so AddPowerup finds nothing bound for
    // that kind and turns to its switch.
    if (attachment) {
        _powerups[type] = engine::WeakRef<CharacterAttachment>(attachment);
    } else {
        _powerups.erase(type);
    }
}

// Looks in two places, in this order: the attachment bound through BindPowerup, then the game's
// own collection for the four kinds in the switch. A coin magnet that was never bound therefore
// still starts, and the warning appears only when both places give nothing.
void GameTrackLink::AddPowerup(PropType type) {
    Game* game = GameNow();
    if (!game) return;
    CharacterAttachment* attachment = nullptr;
    // A found entry does not guarantee an attachment, because the weak reference may have outlived
    // it. The null test that follows covers both cases and lets the collection step in.
    if (auto it = _powerups.find(type); it != _powerups.end()) attachment = it->second.Get();
    if (!attachment) {
        CharacterAttachmentCollection& attachments = game->Attachment();
        switch (type) {
        case PropType::helmet: attachment = attachments.helmet(); break;
        case PropType::coinmagnet: attachment = attachments.CoinMagnet(); break;
        case PropType::doubleCoins: attachment = attachments.DoubleCoins(); break;
        case PropType::doubleMultiplier: attachment = attachments.DoubleScore(); break;
        default: break;
        }
    }
    // Add takes a reference, so a null has to stop here. Kinds outside the switch with nothing
    // bound end up in this branch.
    if (!attachment) {
        engine::Log::Warning("No attachment starts the power-up " + std::string(EnumName(type)));
        return;
    }
    game->Attachment().Add(*attachment);
}

GameStats* GameTrackLink::Stats() const {
    const Game* game = GameNow();
    // The fallback covers both a game that is gone and one whose stats reference was left unset.
    if (game && game->stats) return game->stats;
    return GameStats::Instance();
}

void GameTrackLink::AddCoins(int amount) {
    // The setter takes the new total and not the increment: 40 coins and an amount of 5 become
    // SetCoins(45).
    if (GameStats* stats = Stats()) stats->SetCoins(stats->coins() + amount);
}

// With 3 gems counted, Count(Counter::gemsPickup, 2) ends in SetGemsPickup(5). Missing statistics
// or a tally without a row leave everything unchanged.
void GameTrackLink::Count(Counter counter, int amount) {
    GameStats* stats = Stats();
    const CounterAccess* access = AccessOf(counter);
    if (!stats || !access) return;
    (stats->*access->set)((stats->*access->get)() + amount);
}

void GameTrackLink::AddScoreForPickup(PropType type) {
    if (GameStats* stats = Stats()) stats->AddScoreForPickup(type);
}

void GameTrackLink::QueueTextMessage(const std::string& text) {
    engine::Log::Info(text);
    // The event is static, so the text goes out even when the game is gone.
    Game::OnTextMessage.Invoke(text);
}

void GameTrackLink::HoldForPlayer() {
    if (Game* game = GameNow()) game->HoldForPlayer();
}

void GameTrackLink::SetHelmetAllowed(bool allowed) {
    Game* game = GameNow();
    Helmet* helmet = game ? game->Attachment().helmet() : nullptr;
    // Reached when there is no game or its collection has no helmet, so the flag can still be set
    // on the shared instance.
    if (!helmet) helmet = Helmet::Instance();
    if (helmet) helmet->isAllowed = allowed;
}

int GameTrackLink::SpawnProbability(PropType type) const {
    const Upgrade* upgrade = Upgrades::Find(type);
    // An entry that is found wins even if its value is 0; the base class answers only for kinds
    // without one. MinMeters follows the same rule.
    return upgrade ? upgrade->spawnProbability : TrackGameLink::SpawnProbability(type);
}

int GameTrackLink::MinMeters(PropType type) const {
    const Upgrade* upgrade = Upgrades::Find(type);
    return upgrade ? upgrade->minMeters : TrackGameLink::MinMeters(type);
}

void GameTrackLink::SetSkyBrightness(float brightness) {
    engine::World* world = engine::World::Current();
    const OnlyOneTheme* theme = world ? world->FindObjectOfType<OnlyOneTheme>() : nullptr;
    // Without the scene's theme there are no base colours to scale.
    if (!theme) return;
    // Each value is worked out from the theme's own fields, which are only read, so calls do not
    // compound: 0.5 followed by 1.0 brings the base colours back. The gradient offset is scaled as
    // well, so 0.4 at half brightness becomes 0.2.
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", theme->fogGradientTop * brightness);
    engine::Shader::SetGlobalColor("_SkyGradientBottomColor", theme->fogGradientBottom * brightness);
    engine::Shader::SetGlobalColor("_FogSilhouetteColor", theme->fogSilhouetteColor * brightness);
    engine::Shader::SetGlobalFloat("_SkyGradientOffset", theme->fogGradientOffset * brightness);
}

} // namespace lanebound

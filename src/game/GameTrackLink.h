// The track's view of the game controller and the run statistics: states and speeds read from
// Game, pickups credited to GameStats, power-ups started on Game's attachment set.
#pragma once

#include "track/TrackLinks.h"

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"

#include <map>

namespace lanebound {

class CharacterAttachment;
class Game;
class GameStats;

class GameTrackLink : public TrackGameLink {
public:
    // Relays the game's pause changes for as long as the link lives.
    explicit GameTrackLink(Game& game);
    ~GameTrackLink() override;
    GameTrackLink(const GameTrackLink&) = delete;
    GameTrackLink& operator=(const GameTrackLink&) = delete;

    bool IsInGame() const override;
    bool IsRaceRun() const override;
    bool IsInFlypackMode() const override;
    bool IsSpringJumpActive() const override;
    bool IsFlypackActive() const override;
    float CurrentSpeed() const override;
    float LevelSpeed() const override;
    float MinimumNormalSpeed() const override;
    float DistancePerMeter() const override;
    void StartFlypack() override;
    void StartSpringJump(bool willShowPickup) override;
    // The flypack's pickups in front of a flight piece (the head start's).
    void PlaceFlightCoins(float pieceZ) override;
    // Starts the attachment bound to the kind (the helmet is always bound); unbound kinds log.
    void AddPowerup(PropType type) override;
    void AddCoins(int amount) override;
    void Count(Counter counter, int amount) override;
    void AddScoreForPickup(PropType type) override;
    // Tutorial texts go to the log and to Game::OnTextMessage (the in-run notice controller
    // queues them as its text messages).
    void QueueTextMessage(const std::string& text) override;
    void HoldForPlayer() override;
    void SetHelmetAllowed(bool allowed) override;
    int SpawnProbability(PropType type) const override;
    int MinMeters(PropType type) const override;
    // Plays the named sound description through the scene's sound manager at that pitch.
    void PlaySound(const std::string& sound, float pitch) override;
    std::shared_ptr<const engine::AudioClip> SoundClip(const std::string& sound) override;
    // Scales the scene theme's sky and silhouette colours into the global shader values.
    void SetSkyBrightness(float brightness) override;

    // The scene's attachment for a timed power-up kind (coin magnet, doublers); nullptr unbinds.
    void BindPowerup(PropType type, CharacterAttachment* attachment);

private:
    Game* GameNow() const { return _game.Get(); }
    // The game's statistics, else the scene's.
    GameStats* Stats() const;

    engine::WeakRef<Game> _game;
    engine::EventHandle _pauseHandle = 0;
    std::map<PropType, engine::WeakRef<CharacterAttachment>> _powerups;
};

} // namespace lanebound

// The runner's sounds, one handler per body event.
#include "presentation/CharacterAudio.h"

#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameSounds.h"
#include "powerups/Flypack.h"
#include "presentation/SoundManager.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

void CharacterAudio::Start() {
    // A body assigned beforehand is kept. With none found nothing is subscribed, and OnDestroy
    // leaves at the same test.
    if (!character) character = gameObject().GetComponent<BasePlayer>();
    if (!character) return;
    // Made now, so the music plays from the start of the scene rather than the first effect.
    SoundManager::Instance();
    // The map points at the sound fields instead of copying them, so a name changed later is the
    // one played.
    _stumbleClips = {{BasePlayer::StumbleType::Normal, &StumbleSound},
                     {BasePlayer::StumbleType::Bush, &StumbleBushSound},
                     {BasePlayer::StumbleType::Side, &StumbleSideSound}};
    // Keeps the event beside its handle, so OnDestroy can undo these subscriptions in one loop.
    // The handler holds a pointer to the name and reads it when the event fires.
    auto subscribe = [this](engine::Event<>& event, const std::string* sound) {
        _plainHandles.emplace_back(&event, event.Subscribe([sound] { Play(*sound); }));
    };
    subscribe(character->OnJump, &JumpSound);
    subscribe(character->OnRoll, &RollSound);
    _landingHandle = character->OnLanding.Subscribe([this](engine::Transform&) { Play(LandingSound); });
    _changeTrackHandle = character->OnChangeTrack.Subscribe([this](BasePlayer::OnChangeTrackDirection direction) {
        Play(direction == BasePlayer::OnChangeTrackDirection::Left ? DodgeLeft : DodgeRight);
    });
    _stumbleHandle = character->OnStumble.Subscribe(
        [this](BasePlayer::StumbleType type, BasePlayer::StumbleHorizontalHit, BasePlayer::StumbleVerticalHit,
               const std::string&) {
            const auto found = _stumbleClips.find(type);
            // A stumble kind without an entry in the map stays silent.
            if (found != _stumbleClips.end()) Play(*found->second);
        });
    _criticalHitHandle = character->OnCriticalHit.Subscribe([this](BasePlayer::CriticalHitType) { Play(DieSound); });
    Game* game = Game::Instance();
    // The current game's flypack is preferred, and the shared instance serves when there is no
    // game or it has none.
    if (Flypack* flypack = game && game->Flypack() ? game->Flypack() : Flypack::Instance()) {
        _flypackStartHandle = flypack->OnStart.Subscribe([this](bool isHeadStart) { OnFlypackStart(isHeadStart); });
        _flypackStopHandle = flypack->OnStop.Subscribe([this] { OnFlypackStop(); });
        // Held weakly because the flypack may be gone before the runner, and OnDestroy must then
        // leave its events alone.
        _flypack.Reset(flypack);
    }
    if (EndlessManager* endless = EndlessManager::Instance()) {
        _headstartHandle = endless->OnHeadstartInput.Subscribe([this] { Play(TurboHeadstartSound); });
        _endless.Reset(endless);
    }
}

void CharacterAudio::OnFlypackStart(bool isHeadStart) {
    // A head start gets no jingle here, since its own sound comes from the head start input
    // handler.
    if (!isHeadStart) Play(PowerupSound);
    // The flag is false when the flight begins and true when it ends, the reverse of an on switch.
    GameSounds::Current().Loop(LoopType::flypack, false);
}

void CharacterAudio::OnFlypackStop() {
    GameSounds::Current().Loop(LoopType::flypack, true);
    // The name is empty by default, so Play returns at once unless a sound has been set.
    Play(PowerdownSound);
}

void CharacterAudio::OnDestroy() {
    // We live on the runner's object, so the body is still allocated here.
    if (!character) return;
    character->OnLanding.Unsubscribe(&_landingHandle);
    character->OnChangeTrack.Unsubscribe(&_changeTrackHandle);
    character->OnStumble.Unsubscribe(&_stumbleHandle);
    character->OnCriticalHit.Unsubscribe(&_criticalHitHandle);
    for (auto& [event, handle] : _plainHandles) event->Unsubscribe(handle);
    _plainHandles.clear();
    // Get gives null once the flypack no longer exists, and its handles then need no undoing.
    if (Flypack* flypack = _flypack.Get()) {
        flypack->OnStart.Unsubscribe(&_flypackStartHandle);
        flypack->OnStop.Unsubscribe(&_flypackStopHandle);
    }
    if (EndlessManager* endless = _endless.Get()) endless->OnHeadstartInput.Unsubscribe(&_headstartHandle);
}

void CharacterAudio::Play(const std::string& sound) {
    if (sound.empty()) return;
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayClip(sound);
}

} // namespace lanebound

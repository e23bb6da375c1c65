// Every sound of the game goes through the scene's one sound manager: a small pool of one-shot
// players for effects described by AudioClipInfo (a clip with random pitch and volume ranges), and
// its background loops on child objects: the music (IngameLoop), the jingles that dip it, the
// flypack and magnet loops; exactly one loop is current. Sounds are data: one tone description
// per file under Sounds/, each named by its file.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "game/GameSounds.h"

#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

class ChestOpenSound;
class ChestShowSound;
class FlybackLoop;
class IngameLoop;
class MagnetLoop;
class ReviveLoop;
class SoundLoop;
class StartSound;
class UnlockSound;

// A sound description: the clip and the ranges its pitch and volume are drawn from at each play.
struct AudioClipInfo {
    std::shared_ptr<const engine::AudioClip> Clip;
    float minPitch = 0.8f;
    float maxPitch = 1.1f;
    float minVolume = 0.5f;
    float maxVolume = 0.7f;
    engine::AudioRolloffMode Rollof = engine::AudioRolloffMode::Linear;

    // Reads the clip's tone description and the optional ranges; false with a message.
    static bool FromJson(const nlohmann::json& j, AudioClipInfo& out, std::string& error);
};

// One pooled one-shot player on its own child object of the manager.
struct SoundInfo {
    std::string name = "empty";
    engine::AudioSource* audioSource = nullptr;
    bool available = true;
    // Counts plays, so an old play's end never stops a newer sound on a taken-over player.
    int play = 0;
};

class SoundManager : public engine::Component {
public:
    // The scene's manager, made on first use; nullptr only without a running world.
    static SoundManager* Instance();
    // The game's sounds played through Instance(), for GameSounds::Set.
    static GameSounds& ForGame();

    int initialCapacity = 5;
    // Where the sound descriptions live, one per file, each named by its file.
    std::string folder = "Sounds";
    // Heard at every click of a button of the UI kit (but its silent ones).
    std::string buttonClickSound = "ButtonClick";

    // The loops, found among the children at start (made there when the scene has none).
    FlybackLoop* flyback = nullptr;
    MagnetLoop* magnet = nullptr;
    ReviveLoop* revive = nullptr;
    ChestOpenSound* chestOpen = nullptr;
    UnlockSound* unlock = nullptr;
    StartSound* start = nullptr;
    ChestShowSound* chestShow = nullptr;
    IngameLoop* ingame = nullptr;
    // The current loop; none until the first SetLoopState.
    SoundLoop* currentSound = nullptr;

    // The description of that name, or nullptr when no file describes it.
    const AudioClipInfo* Find(std::string_view name) const;
    // Plays the description once on a free player at a random pitch and volume from its ranges;
    // nullptr (nothing heard) for a description without a clip.
    SoundInfo* PlayAudioClip(const AudioClipInfo& info);
    // Plays the named description; a fixed pitch > 0 replaces its pitch range (the coin ladder).
    SoundInfo* PlayClip(std::string_view name, float pitch = 0.0f);
    // Selects the current loop (none keeps it); the music and start loops switch their clip.
    void SetLoopState(LoopType loop);
    // Plays (false) or stops (true) the current loop; nothing while none is selected.
    void BackgroundSoundChange(bool stop);
    // The music's volume times the player's music volume (Settings::MusicVolume), at once.
    void ApplyMusicVolume();

    const std::vector<SoundInfo>& Players() const { return _soundList; }
    // The music's player.
    engine::AudioSource* Music() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void LoadSounds();
    void AttachLoops();
    SoundInfo& ChoosePlayer(const std::string& clipName, bool& holdsClip);
    engine::Routine PlaySequence(SoundInfo* player, int play, float seconds);

    std::map<std::string, AudioClipInfo, std::less<>> _sounds;
    std::vector<SoundInfo> _soundList;
    bool _duplicate = false;
    // The sounds' own draws: what is heard never shifts the game's random sequence, so a seeded
    // run plays the same whichever sounds it makes.
    engine::Random _random;
    engine::EventHandle _clickHandle = 0;
};

} // namespace lanebound

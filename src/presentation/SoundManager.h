// Every sound of the game goes through the scene's one sound manager: a small pool of one-shot
// players for effects described by AudioClipInfo (a clip with random pitch and volume ranges), and
// the looping music, full in a run and low and muffled in the menus. Sounds are data: one tone
// description per file under Sounds/.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioLowPassFilter;
}

namespace lanebound {

class Game;
class GameSounds;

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
    std::string musicClip = "Music";
    float menuMusicVolume = 0.3f;
    float ingameMusicVolume = 0.3f;

    // The description of that name, or nullptr when no file describes it.
    const AudioClipInfo* Find(std::string_view name) const;
    // Plays the description once on a free player at a random pitch and volume from its ranges;
    // nullptr (nothing heard) for a description without a clip.
    SoundInfo* PlayAudioClip(const AudioClipInfo& info);
    // Plays the named description; a fixed pitch > 0 replaces its pitch range (the coin ladder).
    SoundInfo* PlayClip(std::string_view name, float pitch = 0.0f);
    // The music in run mode (full, clear; every run after the first starts it over) or menu mode
    // (low and muffled; before the first run the menu keeps the run-mode sound).
    void SetMusicInRun(bool inRun);
    // The music's volume for its mode times the player's music volume (Settings::MusicVolume).
    void ApplyMusicVolume();

    const std::vector<SoundInfo>& Players() const { return _soundList; }
    engine::AudioSource* Music() const { return _music; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadSounds();
    SoundInfo& ChoosePlayer(const std::string& clipName, bool& holdsClip);
    engine::Routine PlaySequence(SoundInfo* player, int play, float seconds);

    std::map<std::string, AudioClipInfo, std::less<>> _sounds;
    std::vector<SoundInfo> _soundList;
    engine::AudioSource* _music = nullptr;
    bool _musicInRun = true;
    engine::AudioLowPassFilter* _musicFilter = nullptr;
    engine::WeakRef<Game> _game;
    engine::EventHandle _introHandle = 0;
    engine::EventHandle _menuHandle = 0;
    bool _hasPlayedIntro = false;
    bool _duplicate = false;
};

} // namespace lanebound

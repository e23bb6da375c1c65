// The sound manager: descriptions read from data, the one-shot pool and the two music modes.
#include "presentation/SoundManager.h"

#include "game/Game.h"
#include "game/GameSounds.h"
#include "platform/FindOrCreateSingleton.h"
#include "profile/Settings.h"

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace lanebound {

namespace {
engine::InstanceCache<SoundManager>& Cache() {
    static engine::InstanceCache<SoundManager> cache;
    return cache;
}

// A player is held a little past its clip, so the clip's tail is never cut.
constexpr float HOLD_AFTER_CLIP = 0.1f;

bool ReadRange(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return (error = std::string(key) + " must be a number", false);
    out = j[key].get<float>();
    return true;
}
} // namespace

bool AudioClipInfo::FromJson(const nlohmann::json& j, AudioClipInfo& out, std::string& error) {
    engine::AudioClip clip;
    if (!engine::AudioClip::FromJson(j, clip, error)) return false;
    if (!ReadRange(j, "minPitch", out.minPitch, error) || !ReadRange(j, "maxPitch", out.maxPitch, error) ||
        !ReadRange(j, "minVolume", out.minVolume, error) || !ReadRange(j, "maxVolume", out.maxVolume, error)) {
        return false;
    }
    if (out.minPitch > out.maxPitch || out.minVolume > out.maxVolume) return (error = "a range runs backwards", false);
    out.Clip = std::make_shared<const engine::AudioClip>(std::move(clip));
    return true;
}

GameSounds& SoundManager::ForGame() {
    class ThroughManager : public GameSounds {
    public:
        void PlayClip(const std::string& clip, float pitch) override {
            if (SoundManager* manager = SoundManager::Instance()) manager->PlayClip(clip, pitch);
        }
    };
    static ThroughManager sounds;
    return sounds;
}

SoundManager* SoundManager::Instance() {
    SoundManager* found = Cache().Get();
    if (found && !found->_duplicate) return found;
    return FindOrCreateSingleton(Cache(), "SoundManager", false);
}

void SoundManager::Awake() {
    if (SoundManager* first = Cache().Get(); first && first != this && !first->_duplicate) {
        _duplicate = true;
        world().Destroy(gameObject());
        return;
    }
    Cache().Set(this);
    LoadSounds();
    for (int i = 0; i < initialCapacity; ++i) {
        engine::GameObject& child = world().CreateGameObject("empty", &transform());
        SoundInfo player;
        player.audioSource = &child.AddComponent<engine::AudioSource>();
        _soundList.push_back(player);
    }
    engine::GameObject& musicObject = world().CreateGameObject("IngameLoop", &transform());
    _music = &musicObject.AddComponent<engine::AudioSource>();
    _musicFilter = &musicObject.AddComponent<engine::AudioLowPassFilter>();
    _music->loop = true;
    _musicInRun = true;
    ApplyMusicVolume();
    _music->bypassEffects = true;
}

void SoundManager::Start() {
    if (_duplicate) return;
    if (const AudioClipInfo* music = Find(musicClip)) {
        _music->SetClip(music->Clip);
        _music->Play();
    }
    if (Game* game = Game::Instance()) {
        _introHandle = game->OnIntroRun.Subscribe([this] { SetMusicInRun(true); });
        _game.Reset(game);
    }
    _menuHandle = Game::OnMenuScreenShown.Subscribe([this] { SetMusicInRun(false); });
}

void SoundManager::OnDestroy() {
    if (_duplicate) return;
    if (Game* game = _game.Get()) game->OnIntroRun.Unsubscribe(&_introHandle);
    Game::OnMenuScreenShown.Unsubscribe(&_menuHandle);
}

void SoundManager::LoadSounds() {
    for (const std::string& file : engine::Resources::ListFiles(folder)) {
        const std::filesystem::path path(file);
        if (path.extension() != ".json") continue;
        const std::string name = path.stem().string();
        const auto text = engine::Resources::LoadText(file);
        if (!text) continue;
        const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        AudioClipInfo info;
        std::string error;
        if (j.is_discarded()) {
            error = "not JSON";
        } else if (AudioClipInfo::FromJson(j, info, error)) {
            _sounds[name] = std::move(info);
            continue;
        }
        engine::Log::Warning("sound '" + name + "' is skipped: " + error);
    }
}

const AudioClipInfo* SoundManager::Find(std::string_view name) const {
    const auto found = _sounds.find(name);
    return found == _sounds.end() ? nullptr : &found->second;
}

SoundInfo* SoundManager::PlayClip(std::string_view name, float pitch) {
    const AudioClipInfo* info = Find(name);
    if (!info) return nullptr;
    if (pitch <= 0.0f) return PlayAudioClip(*info);
    AudioClipInfo fixed = *info;
    fixed.minPitch = fixed.maxPitch = pitch;
    return PlayAudioClip(fixed);
}

// The first free player that already holds the clip; else the first free "empty" one; else the
// last free one; when all are busy, the first player is taken over.
SoundInfo& SoundManager::ChoosePlayer(const std::string& clipName, bool& holdsClip) {
    holdsClip = false;
    SoundInfo* candidate = nullptr;
    for (SoundInfo& player : _soundList) {
        if (!player.available) continue;
        if (player.name == clipName) return (holdsClip = true, player);
        if (!candidate || candidate->name != "empty") candidate = &player;
    }
    return candidate ? *candidate : _soundList.front();
}

SoundInfo* SoundManager::PlayAudioClip(const AudioClipInfo& info) {
    if (!info.Clip || _soundList.empty()) return nullptr;
    bool holdsClip = false;
    SoundInfo& player = ChoosePlayer(info.Clip->Name(), holdsClip);
    engine::AudioSource& source = *player.audioSource;
    if (!holdsClip) {
        player.name = info.Clip->Name();
        source.gameObject().SetName(player.name);
        source.SetClip(info.Clip);
    }
    player.available = false;
    const int play = ++player.play;
    source.rolloffMode = info.Rollof;
    source.volume = engine::Random::Shared().Range(info.minVolume, info.maxVolume);
    source.pitch = engine::Random::Shared().Range(info.minPitch, info.maxPitch);
    source.Stop();
    source.Play();
    const float seconds = info.Clip->Length() / std::max(source.pitch, 0.01f) + HOLD_AFTER_CLIP;
    StartRoutine(PlaySequence(&player, play, seconds));
    return &player;
}

engine::Routine SoundManager::PlaySequence(SoundInfo* player, int play, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // A player taken over meanwhile belongs to its newer sound.
    if (player->play != play) co_return;
    player->audioSource->Stop();
    player->available = true;
}

void SoundManager::SetMusicInRun(bool inRun) {
    if (!_music) return;
    if (inRun) {
        // The first run carries on with the music that played in the menu.
        if (_hasPlayedIntro) {
            _music->Stop();
            _music->Play();
        }
        _hasPlayedIntro = true;
        _music->bypassEffects = true;
        _musicInRun = true;
        ApplyMusicVolume();
        return;
    }
    if (!_hasPlayedIntro) return;
    _music->bypassEffects = false;
    _musicInRun = false;
    ApplyMusicVolume();
}

void SoundManager::ApplyMusicVolume() {
    if (_music) _music->volume = (_musicInRun ? ingameMusicVolume : menuMusicVolume) * Settings::MusicVolume();
}

} // namespace lanebound

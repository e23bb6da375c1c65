// The sound manager: descriptions read from data, the one-shot pool and the background loops.
#include "presentation/SoundManager.h"

#include "platform/FindOrCreateSingleton.h"
#include "presentation/ChestOpenSound.h"
#include "presentation/ChestShowSound.h"
#include "presentation/FlybackLoop.h"
#include "presentation/IngameLoop.h"
#include "presentation/MagnetLoop.h"
#include "presentation/ReviveLoop.h"
#include "presentation/StartSound.h"
#include "presentation/UnlockSound.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace lanebound {

namespace {
// Function-local, so the cache is built at its first use, whichever of Instance() and Awake()
// comes first.
engine::InstanceCache<SoundManager>& Cache() {
    static engine::InstanceCache<SoundManager> cache;
    return cache;
}

// A player is held a little past its clip, so the clip's tail is never cut.
constexpr float HOLD_AFTER_CLIP = 0.1f;

// An absent key is no error: `out` keeps the value it came with. A key that is there but holds no
// number fails with a message.
bool ReadRange(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return (error = std::string(key) + " must be a number", false);
    out = j[key].get<float>();
    return true;
}
} // namespace

// The clip is parsed into a local and moved into `out` last, so a failure leaves out.Clip as it
// was, though ranges read before the failure may already be written.
bool AudioClipInfo::FromJson(const nlohmann::json& j, AudioClipInfo& out, std::string& error) {
    engine::AudioClip clip;
    if (!engine::AudioClip::FromJson(j, clip, error)) return false;
    if (!ReadRange(j, "minPitch", out.minPitch, error) || !ReadRange(j, "maxPitch", out.maxPitch, error) ||
        !ReadRange(j, "minVolume", out.minVolume, error) || !ReadRange(j, "maxVolume", out.maxVolume, error)) {
        return false;
    }
    // Checked after all four reads because an omitted bound keeps its default: a file giving only
    // minPitch 1.2 meets the default maxPitch 1.1 and is rejected.
    if (out.minPitch > out.maxPitch || out.minVolume > out.maxVolume) return (error = "a range runs backwards", false);
    out.Clip = std::make_shared<const engine::AudioClip>(std::move(clip));
    return true;
}

// One adapter serves every caller. It looks the manager up on each call instead of holding a
// pointer, so it can outlive any one manager; with none, the calls do nothing and Clip() returns
// nullptr.
GameSounds& SoundManager::ForGame() {
    class ThroughManager : public GameSounds {
    public:
        void PlayClip(const std::string& clip, float pitch) override {
            if (SoundManager* manager = SoundManager::Instance()) manager->PlayClip(clip, pitch);
        }
        std::shared_ptr<const engine::AudioClip> Clip(const std::string& sound) override {
            SoundManager* manager = SoundManager::Instance();
            const AudioClipInfo* info = manager ? manager->Find(sound) : nullptr;
            return info ? info->Clip : nullptr;
        }
        void SetLoopState(LoopType loop) override {
            if (SoundManager* manager = SoundManager::Instance()) manager->SetLoopState(loop);
        }
        void BackgroundSoundChange(bool stop) override {
            if (SoundManager* manager = SoundManager::Instance()) manager->BackgroundSoundChange(stop);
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
    // A second manager only marks itself and asks to be destroyed. It returns before it loads
    // sounds, builds a pool or subscribes to clicks, so it leaves the first one's state alone.
    if (SoundManager* first = Cache().Get(); first && first != this && !first->_duplicate) {
        _duplicate = true;
        world().Destroy(gameObject());
        return;
    }
    Cache().Set(this);
    // Must come before AttachLoops, since the loops take their clips by name from what is read
    // here.
    LoadSounds();
    for (int i = 0; i < initialCapacity; ++i) {
        engine::GameObject& child = world().CreateGameObject("empty", &transform());
        SoundInfo player;
        player.audioSource = &child.AddComponent<engine::AudioSource>();
        // The pool grows nowhere else. PlayAudioClip hands out pointers into this vector and
        // PlaySequence keeps one across its wait, so adding a player later could leave them
        // dangling.
        _soundList.push_back(player);
    }
    AttachLoops();
    // The event does not belong to this object and the handler captures `this`, so the handle is
    // kept for OnDestroy to unsubscribe with.
    _clickHandle = engine::UIButton::OnAnyClick().Subscribe([this](engine::UIButton& button) {
        if (!button.silent) PlayClip(buttonClickSound);
    });
}

void SoundManager::OnDestroy() {
    // A duplicate left Awake before subscribing, so it has no handle to give back.
    if (!_duplicate) engine::UIButton::OnAnyClick().Unsubscribe(&_clickHandle);
}

namespace {
// The first loop of that kind among the children, or a new child carrying one.
template <typename Loop>
Loop* FindOrAddLoop(engine::World& world, engine::Transform& parent, const char* name) {
    for (engine::Transform* child : parent.Children()) {
        if (Loop* loop = child->gameObject().GetComponent<Loop>()) return loop;
    }
    return &world.CreateGameObject(name, &parent).AddComponent<Loop>();
}
} // namespace

void SoundManager::AttachLoops() {
    // The music first: the jingles' dips reach it through `ingame`.
    ingame = FindOrAddLoop<IngameLoop>(world(), transform(), "IngameLoop");
    flyback = FindOrAddLoop<FlybackLoop>(world(), transform(), "FlybackLoop");
    magnet = FindOrAddLoop<MagnetLoop>(world(), transform(), "MagnetLoop");
    revive = FindOrAddLoop<ReviveLoop>(world(), transform(), "ReviveLoop");
    unlock = FindOrAddLoop<UnlockSound>(world(), transform(), "UnlockSound");
    chestOpen = FindOrAddLoop<ChestOpenSound>(world(), transform(), "ChestOpenSound");
    chestShow = FindOrAddLoop<ChestShowSound>(world(), transform(), "ChestShowSound");
    start = FindOrAddLoop<StartSound>(world(), transform(), "StartSound");
    SoundLoop* const loops[] = {ingame, flyback, magnet, revive, unlock, chestOpen, chestShow, start};
    // A second pass, so that all eight pointers are set before the first Attach runs and a loop
    // can reach any other through the manager.
    for (SoundLoop* loop : loops) loop->Attach(*this);
    currentSound = nullptr;
}

// Each file stands alone: one that does not parse or describe a sound costs a warning and its own
// entry, and the rest still load.
void SoundManager::LoadSounds() {
    for (const std::string& file : engine::Resources::ListFiles(folder)) {
        const std::filesystem::path path(file);
        if (path.extension() != ".json") continue;
        // The key is the bare file name: "Sounds/ButtonClick.json" is found as "ButtonClick".
        const std::string name = path.stem().string();
        const auto text = engine::Resources::LoadText(file);
        if (!text) continue;
        // The last argument turns exceptions off: malformed text comes back as a discarded value,
        // tested below.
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

// The pointer leads into the map, whose nodes stay put when others are added, so it holds as long
// as its entry does.
const AudioClipInfo* SoundManager::Find(std::string_view name) const {
    const auto found = _sounds.find(name);
    return found == _sounds.end() ? nullptr : &found->second;
}

SoundInfo* SoundManager::PlayClip(std::string_view name, float pitch) {
    const AudioClipInfo* info = Find(name);
    if (!info) return nullptr;
    if (pitch <= 0.0f) return PlayAudioClip(*info);
    // Changed on a copy, so the stored description keeps its range for later plays. Equal bounds
    // leave the draw nothing to vary.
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
        // Once an "empty" player is the candidate it stays; until then each later free one
        // replaces it. Free players A, B give B, while A, "empty", B give the "empty" one.
        if (!candidate || candidate->name != "empty") candidate = &player;
    }
    // front() needs a pool with at least one player; PlayAudioClip checks that before calling.
    return candidate ? *candidate : _soundList.front();
}

// Picks a player, loads the clip if it holds another, draws volume and pitch, restarts the source
// and leaves a routine behind to free the player once the sound is over.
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
    // The number marks this play. If play 3 is still waiting when the player is taken over, the
    // count becomes 4, and the older routine sees the mismatch and leaves the player alone.
    const int play = ++player.play;
    source.rolloffMode = info.Rollof;
    source.volume = _random.Range(info.minVolume, info.maxVolume);
    source.pitch = _random.Range(info.minPitch, info.maxPitch);
    source.Stop();
    source.Play();
    // Pitch also sets the speed: a 1 s clip at pitch 0.8 lasts 1.25 s and is held for 1.35 s. The
    // floor of 0.01 keeps a zero or negative pitch out of the division.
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

// Only selects; it neither stops the loop that was current nor starts the new one. To silence the
// old loop, call BackgroundSoundChange(true) while it is still selected.
void SoundManager::SetLoopState(LoopType loop) {
    switch (loop) {
    case LoopType::flypack: currentSound = flyback; break;
    case LoopType::magnet: currentSound = magnet; break;
    case LoopType::revive: currentSound = revive; break;
    case LoopType::unlock: currentSound = unlock; break;
    case LoopType::endlessStart:
    case LoopType::raceStart:
        currentSound = start;
        // The same object serves both modes, so its clip is chosen here, before a later Play().
        if (start) start->SwitchClip(loop == LoopType::endlessStart);
        break;
    case LoopType::chestopen: currentSound = chestOpen; break;
    case LoopType::chestshow: currentSound = chestShow; break;
    case LoopType::ingame:
    case LoopType::race:
        currentSound = ingame;
        if (ingame) ingame->SwitchClip(loop == LoopType::ingame);
        break;
    case LoopType::none: break;
    }
}

void SoundManager::BackgroundSoundChange(bool stop) {
    if (!currentSound) return;
    if (stop) {
        currentSound->Stop();
    } else {
        currentSound->Play();
    }
}

void SoundManager::ApplyMusicVolume() {
    if (ingame) ingame->UpdateBackgroundMusic();
}

engine::AudioSource* SoundManager::Music() const { return ingame ? ingame->backgroundMusic() : nullptr; }

} // namespace lanebound

#include "game/GlobalInit.h"

#include "game/DataTables.h"
#include "game/LoadScene.h"
#include "missions/TasksManager.h"
#include "platform/ZorvelSdk.h"
#include "player/Layers.h"
#include "profile/GameDataInfo.h"
#include "profile/ProfileClock.h"
#include "profile/Settings.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"

namespace lanebound {

void GlobalInit::Awake() {
    if (hasExcuted) {
        world().Destroy(gameObject());
        return;
    }
    ZorvelSdk::Instance().Init();
    world().DontDestroyOnLoad(gameObject());
    // Before the profile is first read, so a new profile gets every character's tiers.
    DataTables::LoadAll();
    // Silent until the sound option is read, which sets the volume it asks for.
    engine::AudioListener::SetVolume(0.0f);
    Settings::ApplyVolumeFromOption();
    Layers::Instance();
    FirstLaunch();
    isCopying = false;
    engine::SettingsStore* store = world().FindService<engine::SettingsStore>();
    if (store && deleteCopyMarker) store->DeleteKey(COPY_MARKER_KEY);
    if (!store || store->GetInt(COPY_MARKER_KEY, 0) == 0) StartRoutine(MoveStreamingToPersistentDataPath());
    hasExcuted = true;
    // Opened without a loading screen: there is no load to wait for.
    if (!world().FindObjectOfType<LoadScene>(true)) LoadScene::finished = true;
}

void GlobalInit::ForgetLaunch() {
    hasExcuted = false;
    LoadScene::finished = false;
    GameDataInfo::Unload();
}

void GlobalInit::FirstLaunch() {
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.AddMissingAttributeTiers();
    if (profile.isFirstOpenDay()) return;
    profile.SetFirstInstallDate(ProfileClock::UtcNow());
    profile.SetIsFirstOpenDay(true);
    TasksManager::Instance().PlayerDidThis(TaskTarget::HaveCharacters, 1);
    profile.SaveIfDirty();
}

engine::Routine GlobalInit::MoveStreamingToPersistentDataPath() {
    co_yield engine::Routine::NextFrame;
}

void GlobalInit::OnApplicationQuit() {
    GameDataInfo& profile = GameDataInfo::Instance();
    if (!profile.dirty()) return;
    engine::Log::Info("Saving the profile before quitting.");
    profile.Save();
}

} // namespace lanebound

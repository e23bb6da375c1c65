#include "profile/Settings.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"

namespace lanebound {

namespace {
constexpr const char* OPTION_SOUND_KEY = "Option_Sound";

engine::SettingsStore* Store() {
    engine::World* world = engine::World::Current();
    return world ? world->FindService<engine::SettingsStore>() : nullptr;
}
} // namespace

bool Settings::optionSound() {
    if (!_loaded) {
        // Without a store (a bare world) the option stays at its default and is read again later.
        if (engine::SettingsStore* store = Store()) {
            _optionSound = store->GetInt(OPTION_SOUND_KEY, 1) != 0;
            _loaded = true;
        }
        ApplyVolume(_optionSound);
    }
    return _optionSound;
}

void Settings::SetOptionSound(bool on) {
    _optionSound = on;
    _loaded = true;
    if (engine::SettingsStore* store = Store()) store->SetInt(OPTION_SOUND_KEY, on ? 1 : 0);
    ApplyVolume(on);
}

void Settings::ApplyVolume(bool on) { engine::AudioListener::SetVolume(on ? 1.0f : 0.0f); }

} // namespace lanebound

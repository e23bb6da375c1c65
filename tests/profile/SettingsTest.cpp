// The sound option lives in the engine's stored settings under "Option_Sound" and drives the
// master volume.
#include "profile/Settings.h"

#include "engine/audio/AudioListener.h"
#include "engine/storage/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDataDir.h"

namespace lanebound {
namespace {

class SettingsTest : public testing_support::TempDataDir, public testing_support::EngineFixture {};

TEST_F(SettingsTest, StoredOffSilencesAndTurningOnIsStored) {
    engine::SettingsStore& store = world().Get<engine::SettingsStore>();
    store.SetInt("Option_Sound", 0);
    EXPECT_FALSE(Settings::optionSound());
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);

    Settings::SetOptionSound(true);
    EXPECT_EQ(store.GetInt("Option_Sound", -1), 1);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    Settings::SetOptionSound(false);
    EXPECT_EQ(store.GetInt("Option_Sound", -1), 0);
    EXPECT_FALSE(Settings::optionSound());
}

TEST_F(SettingsTest, TheObstacleLookOptionsAreStoredUnderTheirKeys) {
    engine::SettingsStore& store = world().Get<engine::SettingsStore>();
    const struct {
        const char* key;
        void (*set)(bool);
        bool (*get)();
    } options[] = {{"Option_HighContrastObstacles", Settings::SetHighContrastObstacles, Settings::HighContrastObstacles},
                   {"Option_ColorBlindPalette", Settings::SetColorBlindPalette, Settings::ColorBlindPalette}};
    for (const auto& option : options) {
        for (bool on : {true, false}) {
            option.set(on);
            EXPECT_EQ(store.GetInt(option.key, -1), on ? 1 : 0) << option.key;
            EXPECT_EQ(option.get(), on) << option.key;
        }
    }
}

} // namespace
} // namespace lanebound

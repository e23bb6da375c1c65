// Free-video cool-downs: 180 s per slot, kept in the stored settings.
#include "platform/WatchFreeViewSystem.h"

#include "engine/storage/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDataDir.h"

#include <chrono>
#include <string>

namespace lanebound {
namespace {

// Bases are built from left to right, so the temporary data folder is in place before the engine
// starts and goes away after it.
class WatchFreeViewSystemTest : public testing_support::TempDataDir, public testing_support::EngineFixture {
protected:
    WatchFreeViewSystemTest() { system().Load(); }
    WatchFreeViewSystem& system() { return WatchFreeViewSystem::Instance(); }
    engine::SettingsStore& store() { return world().Get<engine::SettingsStore>(); }
};

TEST_F(WatchFreeViewSystemTest, AnUnusedSlotIsFreeAndAUsedOneCoolsDownForThreeMinutes) {
    EXPECT_TRUE(system().IsCoolingDownOver(1));
    system().SetFreeTime(1);
    EXPECT_FALSE(system().IsCoolingDownOver(1));
    EXPECT_TRUE(system().IsCoolingDownOver(2));
    const std::string rest = system().GetCoolingDownTime(1);
    // The clock may tick between SetFreeTime and this question, so one second less is accepted.
    EXPECT_TRUE(rest == "03:00" || rest == "02:59") << rest;
    // Slot 1 is written to its key by SetFreeTime itself, with no separate save.
    EXPECT_TRUE(store().HasKey("CoinboxNextFreeTimeStr"));
}

TEST_F(WatchFreeViewSystemTest, SlotsAreReadBackFromTheStoredSettings) {
    const auto inNinetySeconds = std::chrono::system_clock::now() + std::chrono::seconds(90);
    // The settings hold the end of a cool-down as a decimal text of seconds since the epoch, not
    // the time left.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(inNinetySeconds.time_since_epoch()).count();
    store().SetString("RestoreNextFreeTimeStr", std::to_string(seconds));
    // A text that is not a number leaves slot 0 free instead of locking it.
    store().SetString("GiftNextTimeStr", "not a time");
    // The constructor has already loaded once, so the new texts take effect only after another
    // Load.
    system().Load();
    EXPECT_FALSE(system().IsCoolingDownOver(2));
    EXPECT_TRUE(system().IsCoolingDownOver(0));
    const std::string rest = system().GetCoolingDownTime(2);
    EXPECT_TRUE(rest == "01:30" || rest == "01:29") << rest;
}

} // namespace
} // namespace lanebound

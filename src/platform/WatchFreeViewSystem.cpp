/*
 * Keeps one wall-clock deadline per slot and answers whether it has passed. The first Instance()
 * call loads the deadlines; SetFreeTime moves one ahead in memory and, when a settings store
 * exists, writes it there too, so a wait goes on across restarts. Both queries read only the copy
 * in memory.
 */
#include "platform/WatchFreeViewSystem.h"

#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <cstdio>

namespace lanebound {

namespace {
engine::SettingsStore* Store() {
    engine::World* world = engine::World::Current();
    return world ? world->FindService<engine::SettingsStore>() : nullptr;
}
} // namespace

WatchFreeViewSystem& WatchFreeViewSystem::Instance() {
    static WatchFreeViewSystem system;
    return system;
}

WatchFreeViewSystem::WatchFreeViewSystem() { Load(); }

void WatchFreeViewSystem::Load() {
    // The epoch lies before the present, so a slot skipped below counts as free.
    _nextFreeTime.fill(Clock::time_point{});
    engine::SettingsStore* store = Store();
    if (!store) return;
    for (std::size_t i = 0; i < SLOT_COUNT; ++i) {
        const std::string text = store->GetString(SLOT_KEYS[i]);
        long long seconds = 0;
        // A missing or unreadable slot is available at once.
        if (std::sscanf(text.c_str(), "%lld", &seconds) != 1) continue;
        _nextFreeTime[i] = Clock::time_point(std::chrono::seconds(seconds));
    }
}

void WatchFreeViewSystem::SetFreeTime(int id) {
    if (id < 0 || id >= SLOT_COUNT) return;
    const auto slot = static_cast<std::size_t>(id);
    _nextFreeTime[slot] = Clock::now() + std::chrono::seconds(COOL_DOWN_SECONDS);
    if (engine::SettingsStore* store = Store()) {
        // Dropping the fraction can make a reloaded deadline up to a second earlier than the one
        // in memory.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(_nextFreeTime[slot].time_since_epoch());
        store->SetString(SLOT_KEYS[slot], std::to_string(seconds.count()));
    }
}

bool WatchFreeViewSystem::IsCoolingDownOver(int id) const {
    if (id < 0 || id >= SLOT_COUNT) return true;
    return Clock::now() > _nextFreeTime[static_cast<std::size_t>(id)];
}

std::string WatchFreeViewSystem::GetCoolingDownTime(int id) const {
    long long rest = 0;
    if (id >= 0 && id < SLOT_COUNT) {
        // Truncated, so 179.6 s left shows as "02:59". A deadline already passed gives a negative
        // rest, which the clamp turns into "00:00".
        rest = std::chrono::duration_cast<std::chrono::seconds>(_nextFreeTime[static_cast<std::size_t>(id)] - Clock::now()).count();
    }
    // A cool-down never exceeds 180 s, so the minutes fit two digits.
    rest = std::clamp(rest, 0LL, static_cast<long long>(COOL_DOWN_SECONDS));
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(rest / 60), static_cast<int>(rest % 60));
    return text;
}

} // namespace lanebound

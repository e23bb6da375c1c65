// The profile's chest timers: the copper chest's free views and waits, the silver chest's unlock.
// Times are UTC; a clock set back only makes a wait longer, never shorter.
#include "profile/GameDataInfo.h"

#include "profile/Chest.h"
#include "profile/ProfileClock.h"

#include <cmath>

namespace lanebound {

namespace {

std::chrono::seconds Hours(float hours) { return std::chrono::seconds(static_cast<long long>(std::lround(hours * 3600.0f))); }

float ChestHours(Chest::Type type) { return Chest::HasData() ? Chest::Data(type).hours : 0.0f; }

} // namespace

std::chrono::seconds GameDataInfo::CopperWaitingTime() const { return _copperChestOpenTime - ProfileClock::UtcNow(); }

std::chrono::seconds GameDataInfo::SliverWaitingTime() const { return _sliverChestOpenTime - ProfileClock::UtcNow(); }

void GameDataInfo::OpenCopperChest() {
    const ProfileDateTime now = ProfileClock::UtcNow();
    if (_copperChestCountInday <= 2) ++_copperChestCountInday;
    // A new copper day starts with the first opening on a later date.
    const auto days = std::chrono::floor<std::chrono::days>(ProfileText::DateOnly(now) - ProfileText::DateOnly(_copperChestNextTime)).count();
    if (days > 0) {
        _copperChestCountInday = _copperChestCountInday < 3 ? 1 : 0;
        _copperChestNextTime = now;
    }
    _copperChestOpenTime = now + (_copperChestCountInday < 3 ? std::chrono::hours(1) : Hours(ChestHours(Chest::Type::Copper)));
    _dirty = true;
    OnOpenChestEvent.Invoke();
}

void GameDataInfo::StartOpenSliverChest() {
    _sliverChestOpenTime = ProfileClock::UtcNow() + Hours(ChestHours(Chest::Type::Sliver));
    _dirty = true;
}

void GameDataInfo::OpenSliverChest() {
    _lastSliverOpenTime = ProfileClock::UtcNow();
    _dirty = true;
    OnOpenChestEvent.Invoke();
}

void GameDataInfo::OpenSliverChestImmediately() {
    _sliverChestOpenTime = ProfileClock::UtcNow() - std::chrono::hours(1);
    OpenSliverChest();
}

bool GameDataInfo::CanSliverOpenNow() const {
    return SliverWaitingTime().count() < 0 && _lastSliverOpenTime < _sliverChestOpenTime;
}

} // namespace lanebound

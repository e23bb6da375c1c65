/*
 * Loads the start-up tables one by one and times each. LoadAll walks the fixed TABLES list, logs a
 * failure, stores the time and then tells the listener. All and LastTimes return views of that
 * list and of the stored times.
 */
#include "game/DataTables.h"

#include "missions/Achievements.h"
#include "missions/TasksData.h"
#include "profile/CharacterThemes.h"
#include "profile/Chest.h"
#include "profile/DailyLandingAwards.h"
#include "profile/Characters.h"
#include "profile/Helmets.h"
#include "profile/Upgrades.h"

#include "engine/core/Log.h"

#include <chrono>
#include <string>
#include <vector>

namespace lanebound {

namespace {

// The missions and achievements, the power-ups, the catalogues of what can be owned, then the
// chests and the daily awards.
constexpr DataTables::Table TABLES[] = {
    {"missions", &TasksData::LoadFiles},
    {"achievements", &Achievements::LoadFile},
    {"upgrades", &Upgrades::LoadFile},
    {"characters", &Characters::LoadFile},
    {"character themes", &CharacterThemes::LoadFile},
    {"helmets", &Helmets::Load},
    {"chests", &Chest::LoadFile},
    {"daily awards", &DailyLandingAwards::LoadFile},
};

std::vector<double>& Times() {
    static std::vector<double> times;
    return times;
}

} // namespace

std::span<const DataTables::Table> DataTables::All() { return TABLES; }

// The span points into the vector that LoadAll clears and refills, so fetch it again after each
// load.
std::span<const double> DataTables::LastTimes() { return Times(); }

bool DataTables::LoadAll(const std::function<void(const Table&, bool ok, double ms)>& loaded) {
    bool all = true;
    Times().clear();
    for (const Table& table : TABLES) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = table.load();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!ok) engine::Log::Error("Start-up: the " + std::string(table.name) + " table did not load.");
        Times().push_back(ms);
        // The load has already run by this point, so an earlier failure only keeps the result
        // false and skips no table.
        all = all && ok;
        if (loaded) loaded(table, ok, ms);
    }
    return all;
}

} // namespace lanebound

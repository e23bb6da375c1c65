/*
 * Prints either the state of each save slot or the loaded profile as JSON, both from the folder
 * that the configured data directory resolves to. The slot check reads the files without starting
 * an engine, so it needs no game data; the profile view builds an engine on the null platform and
 * loads the data tables before it reads the profile.
 */
#include "ProfileCommand.h"

#include "backends/null/NullPlatform.h"
#include "game/DataTables.h"
#include "profile/GameDataInfo.h"
#include "profile/ProfileReport.h"

#include "engine/storage/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace lanebound {

int ProfileCommand::Run(const std::string& action, const engine::EngineConfig& config) {
    const std::filesystem::path folder = engine::DataFolder::ResolveRoot(config.dataDir);
    // Any action other than "check" falls through to the profile view.
    if (action == "check") {
        nlohmann::ordered_json report;
        report["folder"] = folder.string();
        nlohmann::ordered_json slots = nlohmann::ordered_json::object();
        for (const ProfileReport::SlotState& slot : ProfileReport::CheckSlots(folder)) slots[slot.file] = slot.state;
        report["slots"] = slots;
        std::printf("%s\n", report.dump(2).c_str());
        return 0;
    }
    // The catalogues name the characters and helmets; the world reaches the resources.
    engine::Engine engine(config, std::make_unique<engine::NullPlatform>(config.fixedDeltaTime));
    if (!DataTables::LoadAll()) return 1;
    const GameDataInfo& profile = GameDataInfo::UseFolder(folder);
    std::printf("%s\n", ProfileReport::Show(profile).c_str());
    return 0;
}

} // namespace lanebound

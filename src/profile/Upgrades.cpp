// Loading of the power-up catalogue.
#include "profile/Upgrades.h"

#include "profile/CatalogueJson.h"
#include "profile/EnumNames.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace lanebound {

std::map<PropType, Upgrade> Upgrades::upgrades;

bool Upgrades::LoadFile() {
    std::optional<std::string> text = engine::Resources::LoadText(DATA_PATH);
    if (!text || text->empty()) return false;
    return LoadFromText(*text);
}

bool Upgrades::LoadFromText(std::string_view text, std::string_view source) {
    std::vector<std::pair<std::string, std::string>> members;
    try {
        // Split before the catalogue is cleared, so text that fails here leaves the old records in
        // place.
        members = CatalogueJson::EmbeddedMembers(text);
    } catch (const CatalogueJson::Error& error) {
        engine::Log::Error(std::string(source) + ": " + error.what());
        return false;
    }
    upgrades.clear();
    for (const auto& [name, value] : members) {
        try {
            std::optional<PropType> type = ParseEnum<PropType>(name);
            // Thrown into the handler below, so that a bad name is logged with its source and
            // member like a bad record.
            if (!type) throw CatalogueJson::Error("not a power-up kind");
            if (upgrades.count(*type)) throw CatalogueJson::Error("given twice");
            Upgrade record;
            record.Parse(value);
            // Reached only once the record has parsed, so a half-read one never enters the
            // catalogue.
            upgrades[*type] = std::move(record);
        } catch (const CatalogueJson::Error& error) {
            engine::Log::Error(std::string(source) + ": \"" + name + "\": " + error.what());
            return false;
        }
    }
    return true;
}

// The pointer leads into the map itself: it holds until the next load clears the catalogue, so
// don't keep it across one.
const Upgrade* Upgrades::Find(PropType type) {
    auto it = upgrades.find(type);
    return it == upgrades.end() ? nullptr : &it->second;
}

} // namespace lanebound

// Loading of the helmet catalogue and its display order.
#include "profile/Helmets.h"

#include "profile/CatalogueJson.h"
#include "profile/EnumNames.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace lanebound {

std::map<Helmets::HelmType, Helmets::Helm> Helmets::helmData;
std::vector<Helmets::HelmType> Helmets::helmOrder;

bool Helmets::Load() {
    std::optional<std::string> data = engine::Resources::LoadText(path);
    std::optional<std::string> order = engine::Resources::LoadText(std::string(path) + "Order");
    if (!data || !order) {
        // Both are cleared so that a failed reload leaves no earlier catalogue behind.
        helmData.clear();
        helmOrder.clear();
        return false;
    }
    return LoadFromText(*data, *order);
}

bool Helmets::LoadFromText(std::string_view dataText, std::string_view orderText) {
    helmData.clear();
    helmOrder.clear();
    // Names the piece being read, so that the handler below can log which text or which helmet
    // entry failed.
    std::string source = path;
    try {
        for (const auto& [name, value] : CatalogueJson::EmbeddedMembers(dataText)) {
            std::optional<HelmType> type = ParseEnum<HelmType>(name);
            if (!type) {
                engine::Log::Error(name + " is not a membor of HelmType!");
                // The order list is still empty at this point, so only the records need clearing.
                helmData.clear();
                return false;
            }
            source = std::string(path) + ": \"" + name + "\"";
            CatalogueJson::Object json = CatalogueJson::Object::Parse(value);
            Helm helm;
            json.Read("name", helm.name);
            json.Read("helmModelName", helm.helmModelName);
            json.Read("price", helm.price);
            json.ReadEnum("unlockType", helm.unlockType, UnlockType::ad);
            json.Read("description", helm.description);
            helmData[*type] = std::move(helm);
        }
        source = std::string(path) + "Order";
        for (const std::string& name : CatalogueJson::StringArray(orderText)) {
            std::optional<HelmType> type = ParseEnum<HelmType>(name);
            if (!type) {
                engine::Log::Error(name + " is not a membor of HelmType!");
                helmData.clear();
                helmOrder.clear();
                return false;
            }
            // The first position wins: "titan, frost, titan" gives titan, frost, and the load goes
            // on.
            if (std::find(helmOrder.begin(), helmOrder.end(), *type) != helmOrder.end()) {
                engine::Log::Warning(name + " has exist!");
                continue;
            }
            // The order is not checked against the records, so a listed type may have none and
            // Find then returns null.
            helmOrder.push_back(*type);
        }
    } catch (const CatalogueJson::Error& error) {
        // Reached from either text; records read before the error are dropped too, so a half-read
        // catalogue is never kept.
        engine::Log::Error(source + ": " + error.what());
        helmData.clear();
        helmOrder.clear();
        return false;
    }
    return true;
}

const Helmets::Helm* Helmets::Find(HelmType type) {
    // Uses find because operator[] would insert an empty record for an unknown type. The returned
    // pointer lasts only until the next load clears the map.
    auto it = helmData.find(type);
    return it == helmData.end() ? nullptr : &it->second;
}

} // namespace lanebound

// Loading of the character catalogue: a JSON object whose member names are character type names
// and whose values are JSON texts of the character records (enumerations as numbers).
#include "profile/Characters.h"

#include "profile/CatalogueJson.h"
#include "profile/EnumNames.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace lanebound {

// Holds the same characters as characterOrder: both are filled and cleared together. The map
// iterates by enum value, so the order of the file survives in the vector alone.
std::map<Characters::CharacterType, Characters::Model> Characters::characterData;
std::vector<Characters::CharacterType> Characters::characterOrder;

namespace {

void ReadAttribute(const CatalogueJson::Object& json, Characters::CharacterAttribute& attribute) {
    json.ReadEnum("type", attribute.type, AttributeType::NOTSET);
    json.Read("min", attribute.min);
    json.Read("max", attribute.max);
    json.Read("decription", attribute.decription);
    json.Read("icon", attribute.icon);
    json.Read("iconInBtnIcon", attribute.iconInBtnIcon);
}

// Fills a model its caller has not yet stored, so a throw here leaves no half-read character in
// the catalogue.
void ReadModel(const CatalogueJson::Object& json, Characters::Model& model) {
    json.Read("name", model.name);
    json.Read("modelName", model.modelName);
    json.Read("Price", model.Price);
    json.ReadEnum("unlockType", model.unlockType, Characters::UnlockType::ad);
    json.ReadEnum("ability", model.ability, Characters::CharacterAbility::None);
    json.Read("reviveCount", model.reviveCount);
    std::vector<CatalogueJson::Object> attributes = json.Objects("attributes");
    // Checked before the loop because model.attributes is a fixed array of four: a fifth record
    // would be written past its end, and with three the last slot would silently keep its
    // defaults.
    if (attributes.size() != model.attributes.size()) {
        throw CatalogueJson::Error("\"attributes\" must hold " + std::to_string(model.attributes.size()) + " records");
    }
    for (std::size_t i = 0; i < attributes.size(); ++i) ReadAttribute(attributes[i], model.attributes[i]);
}

} // namespace

const Characters::CharacterAttribute* Characters::Model::FindAttribute(AttributeType type) const {
    for (const CharacterAttribute& attribute : attributes) {
        if (attribute.type == type) return &attribute;
    }
    return nullptr;
}

bool Characters::LoadFile() {
    std::optional<std::string> text = engine::Resources::LoadText(DATA_PATH);
    if (!text) {
        // LoadFromText, which otherwise does the clearing, is not reached on this path, so entries
        // of an earlier load have to go here.
        characterData.clear();
        characterOrder.clear();
        return false;
    }
    return LoadFromText(*text);
}

bool Characters::LoadFromText(std::string_view text, std::string_view source) {
    characterData.clear();
    characterOrder.clear();
    // Declared outside the try so that the handler can name the entry being read. It is still
    // empty when the text fails before its first entry, and the message then gives the source
    // alone.
    std::string member;
    try {
        for (const auto& [name, value] : CatalogueJson::EmbeddedMembers(text)) {
            member = name;
            std::optional<CharacterType> type = ParseEnum<CharacterType>(name);
            if (!type || *type == CharacterType::none) throw CatalogueJson::Error("not a playable character type");
            // Without this test a repeated character would stand twice in characterOrder while the
            // map kept one model.
            if (characterData.count(*type)) throw CatalogueJson::Error("given twice");
            Model model;
            ReadModel(CatalogueJson::Object::Parse(value), model);
            characterData[*type] = std::move(model);
            characterOrder.push_back(*type);
        }
    } catch (const CatalogueJson::Error& error) {
        engine::Log::Error(std::string(source) + (member.empty() ? "" : ": \"" + member + "\"") + ": " + error.what());
        // Entries read before the bad one are already stored. If the third of nine fails, the
        // first two are dropped too, so callers see a complete catalogue or an empty one.
        characterData.clear();
        characterOrder.clear();
        return false;
    }
    return true;
}

const Characters::Model* Characters::Find(CharacterType type) {
    auto it = characterData.find(type);
    // The pointer leads into the map itself and is valid until the next load clears it.
    return it == characterData.end() ? nullptr : &it->second;
}

} // namespace lanebound

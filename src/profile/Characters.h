// The character catalogue: every playable character with its price, unlock currency, four
// upgradeable attributes and ability, read from "Text/Characters/data" at start-up. The order of
// the file is the order menus page through; its second entry is the advert-unlocked character.
#pragma once

#include "profile/AttributeType.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

class Characters {
public:
    enum class CharacterType { ace = 0, bolt, cleo, dax, echo, fizz, grit, hex, iggy, none };
    enum class UnlockType { free = 0, fragments = 1, coins = 2, keys = 3, ad = 4 };
    enum class CharacterAbility { AutoRevive = 0, None = 1 };

    static constexpr const char* DATA_PATH = "Text/Characters/data";
    // Playable characters: every member before `none`.
    static constexpr int NUMBER_OF_CHARACTERS = 9;

    struct CharacterAttribute {
        AttributeType type = AttributeType::NOTSET;
        int min = 0;
        int max = 0;
        std::string decription;
        std::string icon;
        std::string iconInBtnIcon;
    };

    struct Model {
        std::string name;
        std::string modelName;
        int Price = 0;
        UnlockType unlockType = UnlockType::free;
        // One per attribute, in the order CM, DM, DC, FP.
        std::array<CharacterAttribute, 4> attributes{};
        CharacterAbility ability = CharacterAbility::None;
        int reviveCount = 0;

        // The record of `type`; none when the model has no such attribute.
        const CharacterAttribute* FindAttribute(AttributeType type) const;
    };

    static std::map<CharacterType, Model> characterData;
    static std::vector<CharacterType> characterOrder;

    // Reads DATA_PATH through the resources. False (logged, catalogue left empty) when the asset
    // is missing, empty or not of the expected shape.
    static bool LoadFile();
    // The same from the file's text; `source` names the file in messages.
    static bool LoadFromText(std::string_view text, std::string_view source = DATA_PATH);
    // The model of a character; none when the catalogue has no entry.
    static const Model* Find(CharacterType type);
};

} // namespace lanebound

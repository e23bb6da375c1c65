// Encoding and bounds-checked decoding of the profile payload.
#include "profile/ProfilePayload.h"

#include "profile/ByteReader.h"
#include "profile/ByteWriter.h"
#include "profile/EnumNames.h"

namespace lanebound {

namespace {

// Writes the entry count, then each member's name and amount, in the map's key order.
// ReadNumericBlock relies on exactly this layout.
template <typename E>
void WriteNumericBlock(ByteWriter& writer, const std::map<E, int>& block) {
    writer.WriteInt32(static_cast<std::int32_t>(block.size()));
    for (const auto& [key, amount] : block) {
        writer.WriteText(EnumName(key));
        writer.WriteInt32(amount);
    }
}

template <typename E>
std::vector<std::pair<E, int>> ReadNumericBlock(ByteReader& reader) {
    const std::int32_t count = reader.ReadInt32();
    std::vector<std::pair<E, int>> block;
    // A count of zero or below gives an empty block.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string name = reader.ReadText();
        const std::optional<E> key = ParseEnum<E>(name, true);
        // One unknown name ends the whole decode, not just this block.
        if (!key) throw ProfilePayload::Malformed("\"" + name + "\" is not a member of its table");
        block.emplace_back(*key, reader.ReadInt32());
    }
    return block;
}

} // namespace

// Sections carry no tags, only counts, so their order is the format: format number, key entries,
// upgrades, attribute tokens. Any change here must be matched in Decode.
std::vector<std::uint8_t> ProfilePayload::Encode(const std::vector<std::pair<std::string, std::string>>& keyEntries,
                                                 const std::map<PropType, int>& upgradeAmounts,
                                                 const std::map<AttributeType, int>& attributeTokens) {
    ByteWriter writer;
    writer.WriteInt32(FORMAT_NUMBER);
    writer.WriteInt32(static_cast<std::int32_t>(keyEntries.size()));
    for (const auto& [name, value] : keyEntries) {
        writer.WriteText(name);
        writer.WriteText(value);
    }
    WriteNumericBlock(writer, upgradeAmounts);
    WriteNumericBlock(writer, attributeTokens);
    return writer.Take();
}

ProfilePayload ProfilePayload::Decode(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    ProfilePayload payload;
    // Moves the reader past the format number so that the next read is the key count.
    reader.ReadInt32();
    const std::int32_t count = reader.ReadInt32();
    for (std::int32_t i = 0; i < count; ++i) {
        // Read into a local first, because C++ does not fix the order in which call arguments are
        // evaluated, and two reads in one call could swap name and value.
        std::string name = reader.ReadText();
        // When a name repeats, the last value stays.
        payload.keys.insert_or_assign(std::move(name), reader.ReadText());
    }
    payload.upgradeAmounts = ReadNumericBlock<PropType>(reader);
    payload.attributeTokens = ReadNumericBlock<AttributeType>(reader);
    return payload;
}

} // namespace lanebound

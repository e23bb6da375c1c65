// Little-endian, length-prefixed encoding of the save payload.
#include "profile/ByteWriter.h"

namespace lanebound {

void ByteWriter::WriteInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Shifting the unsigned copy keeps the bit pattern of negative values, so -1 is written as
    // four FF bytes.
    for (int shift = 0; shift < 32; shift += 8) _bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void ByteWriter::WriteText(std::string_view text) {
    auto count = static_cast<std::uint32_t>(text.size());
    while (count >= 0x80) {
        // The cast keeps the low seven bits plus the continuation bit: 300 is written as AC, then
        // 02.
        _bytes.push_back(static_cast<std::uint8_t>(count | 0x80));
        count >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(count));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

void ByteWriter::WriteBytes(const std::uint8_t* data, std::size_t size) { _bytes.insert(_bytes.end(), data, data + size); }

} // namespace lanebound

// Bounds-checked reading of the save payload.
#include "profile/ByteReader.h"

namespace lanebound {

std::int32_t ByteReader::ReadInt32() {
    std::span<const std::uint8_t> raw = ReadBytes(4);
    std::uint32_t bits = 0;
    // Starts from the last byte, so the first one read ends up lowest: 2C 01 00 00 gives 0x12C,
    // 300.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | raw[static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(bits);
}

std::string ByteReader::ReadText() {
    // Wider than 32 bits because the fifth byte's seven bits are shifted by 28 and can reach bit
    // 34; the range check below still sees them.
    std::uint64_t count = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) throw Truncated("text length prefix is too long");
        const std::uint8_t byte = ReadBytes(1)[0];
        count |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (count > 0x7FFFFFFF) throw Truncated("text length is out of range");
    std::span<const std::uint8_t> raw = ReadBytes(static_cast<std::size_t>(count));
    return std::string(raw.begin(), raw.end());
}

std::span<const std::uint8_t> ByteReader::ReadBytes(std::size_t count) {
    // Compares with what is left instead of adding to _pos, which a huge count could overflow.
    // _pos does not move when this throws.
    if (count > Remaining()) throw Truncated("data ends early");
    std::span<const std::uint8_t> part = _bytes.subspan(_pos, count);
    _pos += count;
    return part;
}

} // namespace lanebound

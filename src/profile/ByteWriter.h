// Builds the save payload: little-endian int32s and texts as a 7-bit variable-length byte count
// followed by the UTF-8 bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lanebound {

class ByteWriter {
public:
    explicit ByteWriter(std::size_t capacity = 8192) { _bytes.reserve(capacity); }

    void WriteInt32(std::int32_t value);
    // Byte count (7 bits a byte, least significant group first, high bit on all but the last), bytes.
    void WriteText(std::string_view text);
    void WriteBytes(const std::uint8_t* data, std::size_t size);

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
    std::vector<std::uint8_t> _bytes;
};

} // namespace lanebound

// Reads what ByteWriter wrote, from untrusted bytes: every read checks the remaining length
// first and throws ByteReader::Truncated instead of reading past the end or allocating for a
// length the data cannot hold.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace lanebound {

class ByteReader {
public:
    struct Truncated : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::int32_t ReadInt32();
    // A 7-bit length-prefixed text; a prefix longer than 5 bytes or above 2^31-1 is malformed.
    std::string ReadText();
    // `count` raw bytes.
    std::span<const std::uint8_t> ReadBytes(std::size_t count);

    std::size_t Remaining() const { return _bytes.size() - _pos; }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
};

} // namespace lanebound

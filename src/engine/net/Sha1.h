// SHA-1 digests (OpenSSL), for the save file's integrity check.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

using Sha1Digest = std::array<std::uint8_t, 20>;

Sha1Digest Sha1(std::span<const std::uint8_t> bytes);
Sha1Digest Sha1(std::string_view text);
// Lower-case hexadecimal form of a digest.
std::string ToHex(const Sha1Digest& digest);

} // namespace engine

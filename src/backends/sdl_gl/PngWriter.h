// A small PNG encoder for screenshots: 8-bit RGB, no filtering, the image data in stored
// (uncompressed) deflate blocks, so it needs no compression library. Files are larger than a
// compressing encoder's, which does not matter for test and debug captures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine::desktop {

class PngWriter {
public:
    // The PNG bytes of an RGB image, rows top first (width * height * 3 bytes).
    static std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> rgb);
    // Encodes and writes the file; false when the size does not match or the write fails.
    static bool Write(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgb);
    // CRC-32 as PNG chunks use it, and the Adler-32 of a zlib stream (exposed for tests).
    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
    static std::uint32_t Adler32(std::span<const std::uint8_t> bytes);
};

} // namespace engine::desktop

// The screenshot encoder: checksums as PNG and zlib define them, and an image that reads back
// byte for byte through the stored blocks (including one larger than a block).
#include "backends/sdl_gl/PngWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::desktop::PngWriter;

// strlen leaves out the terminating zero, so a checksum covers the letters alone. The span only
// borrows the text.
std::span<const std::uint8_t> Bytes(const char* text) {
    return {reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)};
}

// Most significant byte first, as PNG stores its numbers: 00 00 01 2C reads as 300. Each byte is
// widened before its shift so that a high top bit cannot overflow an int.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Undoes the encoder: walks the chunks, checks their CRCs, unpacks the stored deflate blocks.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& png, int& width, int& height) {
    std::vector<std::uint8_t> z;
    for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t length = Read32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        const std::span<const std::uint8_t> body(png.data() + at + 8, length);
        // The CRC covers the four type bytes and the body but not the length field, hence length +
        // 4 bytes from at + 4.
        EXPECT_EQ(Read32(png, at + 8 + length), PngWriter::Crc32(std::span(png.data() + at + 4, length + 4))) << type;
        if (type == "IHDR") {
            width = static_cast<int>(Read32(png, at + 8));
            height = static_cast<int>(Read32(png, at + 12));
        }
        // The bodies are joined before unpacking, because one zlib stream may be split over
        // several IDAT chunks.
        if (type == "IDAT") z.insert(z.end(), body.begin(), body.end());
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw;
    // Steps over the two-byte zlib header to the first block.
    std::size_t at = 2;
    for (bool last = false; !last;) {
        last = z[at] & 1;
        // Block lengths are stored low byte first, unlike the chunk lengths, and are followed by
        // their complement as a check.
        const std::size_t length = z[at + 1] | (z[at + 2] << 8);
        EXPECT_EQ(length ^ 0xFFFF, static_cast<std::size_t>(z[at + 3] | (z[at + 4] << 8)));
        raw.insert(raw.end(), z.begin() + static_cast<long>(at) + 5, z.begin() + static_cast<long>(at + 5 + length));
        at += 5 + length;
    }
    // The loop leaves at just past the final block, where the checksum of the unpacked bytes
    // stands, filter bytes included.
    EXPECT_EQ(Read32(z, at), PngWriter::Adler32(raw));
    std::vector<std::uint8_t> rgb;
    // Each row is led by one filter byte: a width of 300 gives 901 bytes.
    const std::size_t row = static_cast<std::size_t>(width) * 3 + 1;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        EXPECT_EQ(raw[y * row], 0); // no filter
        rgb.insert(rgb.end(), raw.begin() + static_cast<long>(y * row + 1), raw.begin() + static_cast<long>((y + 1) * row));
    }
    return rgb;
}

TEST(PngWriterTest, ChecksumsMatchTheirPublishedValues) {
    // An IEND chunk has no body, so this is the CRC that closes a PNG file.
    EXPECT_EQ(PngWriter::Crc32(Bytes("IEND")), 0xAE426082u);
    EXPECT_EQ(PngWriter::Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(PngWriter::Adler32(Bytes("Wikipedia")), 0x11E60398u);
}

TEST(PngWriterTest, ImagesReadBackExactly) {
    for (const auto& [w, h] : {std::pair{2, 2}, std::pair{300, 200}}) { // the second spans several blocks
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
        // Adding i / 3 stretches the pattern's repeat from 256 bytes to 768, so shifted data is
        // less likely to match.
        for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
        const std::vector<std::uint8_t> png = PngWriter::Encode(w, h, rgb);
        // Decode starts at byte 8 without looking at the signature, so it is checked here first.
        ASSERT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
                  (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        int width = 0, height = 0;
        EXPECT_EQ(Decode(png, width, height), rgb);
        EXPECT_EQ(width, w);
        EXPECT_EQ(height, h);
    }
}

TEST(PngWriterTest, RefusesAnImageOfTheWrongSize) {
    const std::vector<std::uint8_t> rgb(10);
    // A 2 x 2 image needs 12 bytes of RGB, and only 10 are given.
    EXPECT_FALSE(PngWriter::Write(std::filesystem::temp_directory_path() / "lanebound-bad.png", 2, 2, rgb));
}

} // namespace

// PNG chunks, the zlib wrapper and stored deflate blocks.
#include "backends/sdl_gl/PngWriter.h"

#include <array>
#include <fstream>
#include <string_view>

namespace engine::desktop {

namespace {

// Writes 8-bit RGB pixels as a PNG without compressing them. Encode puts a filter byte before each
// row, wraps the rows in a zlib stream of stored blocks closed by Adler32, and passes the result
// to Chunk, which adds length, type and Crc32. Write checks the dimensions and buffer size first;
// Encode does not, so a direct caller must supply width * height * 3 bytes.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // One step per bit, lowest first, so Crc32 can take a whole byte per lookup. Entry 128
            // shifts down to 1 in seven steps, and the eighth makes it 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void Chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length, because a chunk's CRC covers its type and data but not the length
    // field.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, PngWriter::Crc32(std::span(out).subspan(start)));
}

} // namespace

// The inversions at entry and exit cancel between calls, so passing an earlier result as crc
// continues that checksum.
std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = CrcTable()[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t PngWriter::Adler32(std::span<const std::uint8_t> bytes) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : bytes) {
        // Reducing at each byte keeps both sums below 65521, so each fits its 16 bits. The single
        // byte 97 gives a = b = 98, hence 0x00620062.
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, std::span<const std::uint8_t> rgb) {
    // Each row: filter type 0, then the pixels.
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto first = rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        raw.insert(raw.end(), first, first + static_cast<std::ptrdiff_t>(row));
    }
    // zlib: header (deflate, 32K window, no dictionary), stored blocks of at most 65535 bytes, Adler-32.
    std::vector<std::uint8_t> z{0x78, 0x01};
    constexpr std::size_t BLOCK = 65535;
    // The offset == 0 case still writes one final block when there are no rows. 100000 raw bytes
    // become blocks of 65535 and 34465.
    for (std::size_t offset = 0; offset < raw.size() || offset == 0; offset += BLOCK) {
        const std::size_t length = std::min(BLOCK, raw.size() - offset);
        const bool last = offset + length >= raw.size();
        z.push_back(last ? 1 : 0);
        const auto len = static_cast<std::uint16_t>(length);
        // Deflate wants the length low byte first, followed by its complement, unlike the
        // big-endian fields Put32 writes.
        z.insert(z.end(), {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                           static_cast<std::uint8_t>(~len), static_cast<std::uint8_t>(~len >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                 raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        if (last) break;
    }
    Put32(z, Adler32(raw));

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit, RGB, deflate, no filter method, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgb) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return false;
    const std::vector<std::uint8_t> png = Encode(width, height, rgb);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // After a failed open the stream is already in a failed state and writes nothing, so the
    // result below reports that too.
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

} // namespace engine::desktop

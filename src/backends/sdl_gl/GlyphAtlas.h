// Glyphs rendered by FreeType (DejaVu Sans from fonts-dejavu-core) into one shared single-channel
// texture, packed in shelves as they are first needed, per pixel size. When the texture is full
// it is emptied and refilled on demand: labels in use simply render their glyphs again.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine::desktop {

class GlyphAtlas {
public:
    static constexpr int SIZE = 1024;
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Environment variable naming another font file.
    static constexpr const char* FONT_VARIABLE = "LANEBOUND_FONT";

    struct Glyph {
        int width = 0, height = 0;
        int bearingX = 0, bearingY = 0; // pixels from the pen to the bitmap's left / top
        float advance = 0.0f;
        glm::vec4 uv{0.0f}; // u0, v0 (top), u1, v1 (bottom)
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Loads the font and makes the texture; false with the reason.
    bool Open(std::string& error);
    // The glyph at that size (rendered now if new). Unknown characters give the font's box glyph.
    Glyph Get(char32_t code, int pixelSize);
    // Distance between baselines, and from the top of a line to its baseline.
    float LineHeight(int pixelSize);
    float Ascender(int pixelSize);
    unsigned Texture() const { return _texture; }
    // The texture was emptied since the last call (quads built before then are stale).
    bool TakeReset();

private:
    bool SetSize(int pixelSize);
    void Clear();

    void* _library = nullptr; // FT_Library
    void* _face = nullptr;    // FT_Face
    unsigned _texture = 0;
    int _currentSize = 0;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    bool _reset = false;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
};

} // namespace engine::desktop

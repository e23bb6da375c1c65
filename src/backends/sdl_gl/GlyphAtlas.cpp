// FreeType glyph rendering and shelf packing.
#include "backends/sdl_gl/GlyphAtlas.h"

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine::desktop {

namespace {
// Renders characters with FreeType on first use, packs them into one texture and returns their
// metrics and texture coordinates. Until Open has loaded a face, Get returns an empty glyph and
// the line metrics are estimates. On a cache miss Get sets the face's size, renders the character
// and places it at the pen, moving to a new shelf or emptying the atlas when room runs out. Clear
// raises _reset, which TakeReset hands over once, so callers learn that earlier coordinates no
// longer hold.
FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face Face(void* p) { return static_cast<FT_Face>(p); }
} // namespace

GlyphAtlas::~GlyphAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
    // The face goes first: FT_Done_FreeType also destroys the library's remaining faces, so the
    // other order would release it twice.
    if (_face) FT_Done_Face(Face(_face));
    if (_library) FT_Done_FreeType(Lib(_library));
}

bool GlyphAtlas::Open(std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return (error = "FreeType did not start", false);
    _library = library;
    const char* chosen = std::getenv(FONT_VARIABLE);
    const std::string path = chosen && *chosen ? chosen : DEFAULT_FONT;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return (error = "cannot read the font " + path, false);
    _face = face;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    const std::vector<std::uint8_t> zero(static_cast<std::size_t>(SIZE) * SIZE, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, SIZE, SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// The face has one active size, shared by rendering and line metrics, so each user calls this
// first. _currentSize changes only on success, so a refused size is tried again.
bool GlyphAtlas::SetSize(int pixelSize) {
    if (pixelSize == _currentSize) return true;
    if (FT_Set_Pixel_Sizes(Face(_face), 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    _currentSize = pixelSize;
    return true;
}

float GlyphAtlas::LineHeight(int pixelSize) {
    if (!_face || !SetSize(pixelSize)) return static_cast<float>(pixelSize);
    // FreeType gives these metrics in 1/64 pixel: 1216 becomes 19.0.
    return static_cast<float>(Face(_face)->size->metrics.height) / 64.0f;
}

float GlyphAtlas::Ascender(int pixelSize) {
    if (!_face || !SetSize(pixelSize)) return static_cast<float>(pixelSize) * 0.8f;
    return static_cast<float>(Face(_face)->size->metrics.ascender) / 64.0f;
}

void GlyphAtlas::Clear() {
    _glyphs.clear();
    _penX = _penY = 1;
    _rowHeight = 0;
    _reset = true;
    const std::vector<std::uint8_t> zero(static_cast<std::size_t>(SIZE) * SIZE, 0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, SIZE, SIZE, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

bool GlyphAtlas::TakeReset() {
    const bool reset = _reset;
    _reset = false;
    return reset;
}

GlyphAtlas::Glyph GlyphAtlas::Get(char32_t code, int pixelSize) {
    // Size in the upper half, character in the lower, so one character at two sizes makes two
    // entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | code;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    Glyph glyph;
    if (!_face || !SetSize(pixelSize) || FT_Load_Char(Face(_face), code, FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = Face(_face)->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    if (glyph.width > 0 && glyph.height > 0 && glyph.width < SIZE - 2 && glyph.height < SIZE - 2) {
        // The extra 1 keeps an empty texel between glyphs, so linear filtering does not pick up a
        // neighbour. With the pen at 1000, a 30 wide glyph needs 1031 > 1024 and starts a new
        // shelf.
        if (_penX + glyph.width + 1 > SIZE) { // next shelf
            _penX = 1;
            _penY += _rowHeight + 1;
            _rowHeight = 0;
        }
        if (_penY + glyph.height + 1 > SIZE) {
            // This glyph is uploaded and cached after the clear, so its own entry stays valid.
            Clear();
        }
        glBindTexture(GL_TEXTURE_2D, _texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.pitch);
        glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, glyph.width, glyph.height, GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
        // Back to the default, or later uploads would be read with this glyph's row stride.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        const float s = 1.0f / SIZE;
        glyph.uv = {_penX * s, _penY * s, (_penX + glyph.width) * s, (_penY + glyph.height) * s};
        _penX += glyph.width + 1;
        _rowHeight = std::max(_rowHeight, glyph.height);
    }
    _glyphs.emplace(key, glyph);
    return glyph;
}

} // namespace engine::desktop

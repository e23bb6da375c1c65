// Widget drawing: shapes by signed distance in the fragment shader, glyph quads from the atlas.
#include "backends/sdl_gl/UiPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine::desktop {

namespace {

// Positions arrive in viewport pixels with y pointing up and are mapped to clip space: x = 270 on
// a 540 wide screen becomes 0. The four inputs must keep the order of the fields in Vertex, since
// End binds them by location.
constexpr const char* UI_VS = R"(#version 330 core
layout(location = 0) in vec4 aPosUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aLocal;
layout(location = 3) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec4 vParams;
void main() {
    vUv = aPosUv.zw;
    vColor = aColor;
    vLocal = aLocal;
    vParams = aParams;
    gl_Position = vec4(aPosUv.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The x of vParams picks the path: 1 is a glyph whose coverage comes from the atlas, 2 an ellipse,
// 0 a rectangle. Its y is the corner radius, z the radial fill (negative switches it off) and w
// inverts that fill. vLocal holds the position inside the shape and the shape's full size, in
// pixels. Coverage 0.5 - d fades over one pixel across the edge, while a rectangle of radius 0
// keeps hard edges. In the radial fill three o'clock is a turn of 0.25, so a fill of 0.25 shows
// the upper right quarter.
constexpr const char* UI_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in vec4 vParams;
out vec4 fragColor;
uniform sampler2D uAtlas;
void main() {
    if (vParams.x > 0.5 && vParams.x < 1.5) {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
        return;
    }
    vec2 halfSize = max(vLocal.zw * 0.5, vec2(0.5));
    vec2 p = vLocal.xy - halfSize;
    float alpha = 1.0;
    if (vParams.x > 1.5) {
        float d = (length(p / halfSize) - 1.0) * min(halfSize.x, halfSize.y);
        alpha = clamp(0.5 - d, 0.0, 1.0);
    } else if (vParams.y > 0.0) {
        float r = min(vParams.y, min(halfSize.x, halfSize.y));
        vec2 q = abs(p) - halfSize + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        alpha = clamp(0.5 - d, 0.0, 1.0);
    }
    if (vParams.z >= 0.0) {
        // Radial fill: clockwise from twelve o'clock (anticlockwise when inverted).
        float turn = atan(p.x, p.y) / 6.2831853;
        if (turn < 0.0) turn += 1.0;
        if (vParams.w > 0.5) turn = 1.0 - turn;
        if (turn > vParams.z) discard;
    }
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Only the name is lowered, so word has to be lower case already. The lambda takes unsigned char
// because tolower is undefined for negative values.
bool NameHas(const std::string& name, std::string_view word) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// Next code point of UTF-8 text; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // Callers must pass i below text.size(). At least this one byte is consumed, so their loops
    // always move on.
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow: 0xE2 gives 2. A stray continuation byte such as
    // 0x82 gives -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
    // The mask strips the length bits, leaving 5, 4 or 3 payload bits for 1, 2 or 3 following
    // bytes. E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
    char32_t code = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const unsigned char next = byte(i);
        // The offending byte is not consumed, so the next call reads it as a fresh start.
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (next & 0x3F);
        ++i;
    }
    return code;
}

// Measuring and drawing both go through this rounding, so they ask the atlas for the same glyphs:
// 13.6 becomes 14 in both.
int PixelSize(float fontSize) { return std::clamp(static_cast<int>(std::lround(fontSize)), 4, 256); }

} // namespace

UiPainter::UiPainter() {
    // A failure in either step leaves its reason in _error and returns before _ready is set. The
    // atlas is not opened when the shader does not build.
    if (!_shader.Build(UI_VS, UI_FS, _error) || !_atlas.Open(_error)) return;
    glGenVertexArrays(1, &_vao);
    _stream = std::make_unique<GlStreamBuffer>();
    glBindVertexArray(_vao);
    // The enabled flags are stored in the vertex array, so once is enough. The pointers themselves
    // are set in End, after the data is uploaded.
    for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
    glBindVertexArray(0);
    _ready = true;
}

UiPainter::~UiPainter() {
    // Needs the GL context still current, so the painter has to go before the window's context
    // does.
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// The words match anywhere in the name, whatever its case. The disc words are tested first, so a
// name holding both "round" and "disc" becomes a disc, and so does a sliced sprite with "dot" in
// its name.
UiPainter::Shape UiPainter::ShapeOf(const UIDrawItem& item) {
    const std::string& name = item.spriteName;
    if (NameHas(name, "circle") || NameHas(name, "disc") || NameHas(name, "dot") || NameHas(name, "ring")) return Shape::Disc;
    if (NameHas(name, "round") || item.spriteType == UIDrawItem::SpriteType::Sliced) return Shape::Rounded;
    return Shape::Rectangle;
}

// Starts a frame. Draw and its helpers only queue vertices after this, and nothing reaches GL
// until End.
void UiPainter::Begin(const Viewport& viewport) {
    _viewport = viewport;
    _vertices.clear();
    _spans.clear();
    _spanStart = 0;
    _clip.reset();
    _drawCalls = 0;
    // The result is dropped on purpose: the queue is empty here, so an earlier reset has nothing
    // to invalidate and must not clear this frame's vertices later on.
    _atlas.TakeReset();
}

// Queues two triangles, six vertices without an index buffer. localLo is where lo lies inside the
// shape and full is the shape's size, from which the fragment shader works out the distance to the
// edge.
void UiPainter::Quad(glm::vec2 lo, glm::vec2 hi, glm::vec4 uv, const Color& color, glm::vec2 localLo, glm::vec2 full,
                     glm::vec4 params) {
    // Local coordinates advance one to one with pixels, which makes the shader's distances pixel
    // distances.
    const glm::vec2 localHi = localLo + (hi - lo);
    const auto v = [&](float x, float y, float u, float w, float lx, float ly) {
        _vertices.push_back({x, y, u, w, color.r, color.g, color.b, color.a, lx, ly, full.x, full.y, params.x, params.y,
                             params.z, params.w});
    };
    // uv: (u0, v0 top, u1, v1 bottom).
    v(lo.x, lo.y, uv.x, uv.w, localLo.x, localLo.y);
    v(hi.x, lo.y, uv.z, uv.w, localHi.x, localLo.y);
    v(hi.x, hi.y, uv.z, uv.y, localHi.x, localHi.y);
    v(lo.x, lo.y, uv.x, uv.w, localLo.x, localLo.y);
    v(hi.x, hi.y, uv.z, uv.y, localHi.x, localHi.y);
    v(lo.x, hi.y, uv.x, uv.y, localLo.x, localHi.y);
}

void UiPainter::Rect(glm::vec2 position, glm::vec2 size, const Color& color, Shape shape) {
    // A quarter of the smaller side, at most 24: a 40 by 80 box gets 10, a 200 by 200 box gets 24
    // rather than 50.
    const float radius = shape == Shape::Rounded ? std::min(24.0f, 0.25f * std::min(size.x, size.y)) : 0.0f;
    // The texture coordinates can be zero because shapes never sample the atlas, and -1 leaves the
    // radial fill off.
    Quad(position, position + size, glm::vec4(0.0f), color, glm::vec2(0.0f), size,
         {shape == Shape::Disc ? 2.0f : 0.0f, radius, -1.0f, 0.0f});
}

// Points must go round the outline of a convex shape, because the triangles fan out from the first
// one. Either direction works, since End turns culling off.
void UiPainter::Polygon(const std::vector<glm::vec2>& points, const Color& color) {
    const auto v = [&](glm::vec2 p) {
        // Zero radius and shape 0 take the shader's plain path, so the local size of 1 by 1 is
        // only a filler and the edges are not smoothed.
        _vertices.push_back({p.x, p.y, 0.0f, 0.0f, color.r, color.g, color.b, color.a, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f,
                             -1.0f, 0.0f});
    };
    // A quad gives two triangles; fewer than three points give none.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        v(points[0]);
        v(points[i]);
        v(points[i + 1]);
    }
}

// Exact and case-sensitive, unlike ShapeOf. A name added here also needs a branch in Icon, which
// otherwise reports it as drawn while queuing nothing.
bool UiPainter::IsIcon(const std::string& spriteName) {
    static const char* const ICONS[] = {"iconCoin",   "iconGem",      "iconChest", "iconHelmet",         "iconGear",
                                        "iconTrophy", "iconPlay",     "icon_helmet", "icon_score_booster", "icon_head_start", "iconLock"};
    return std::any_of(std::begin(ICONS), std::end(ICONS), [&](const char* icon) { return spriteName == icon; });
}

// Each icon is laid out on a unit square (0, 0 lower left) scaled to the box's smaller side and
// centred in it; shades are the colour darkened or lightened, so one tint colours the whole icon.
bool UiPainter::Icon(const std::string& name, glm::vec2 lo, glm::vec2 size, const Color& color) {
    // False sends Draw on to Glyph and then to the plain shapes.
    if (!IsIcon(name)) return false;
    const float side = std::min(size.x, size.y);
    // In a 100 by 60 box the side is 60 and the icon moves 20 to the right.
    const glm::vec2 origin = lo + (size - glm::vec2(side)) * 0.5f;
    const auto at = [&](float x, float y) { return origin + glm::vec2(x, y) * side; };
    // Below 1 the factor scales the colour down; above 1 the excess is the share of white, so 1.5
    // is halfway to white. Alpha is kept either way.
    const auto shade = [&](float k) {
        return k < 1.0f ? Color{color.r * k, color.g * k, color.b * k, color.a}
                        : Color::Lerp(color, Color{1.0f, 1.0f, 1.0f, color.a}, k - 1.0f);
    };
    const auto box = [&](float x0, float y0, float x1, float y1, const Color& c, Shape shape = Shape::Rectangle) {
        Rect(at(x0, y0), glm::vec2(x1 - x0, y1 - y0) * side, c, shape);
    };
    const auto disc = [&](float cx, float cy, float r, const Color& c) { box(cx - r, cy - r, cx + r, cy + r, c, Shape::Disc); };
    if (name == "iconCoin") {
        // Parts are painted back to front, as there is no depth test. The face of radius 0.40
        // covers all but a 0.08 wide rim of this darker disc.
        disc(0.5f, 0.5f, 0.48f, shade(0.78f));
        disc(0.5f, 0.5f, 0.40f, color);
        box(0.44f, 0.28f, 0.56f, 0.72f, shade(1.5f), Shape::Rounded);
    } else if (name == "iconGem") {
        Polygon({at(0.26f, 0.86f), at(0.74f, 0.86f), at(0.96f, 0.62f), at(0.04f, 0.62f)}, shade(1.45f));
        Polygon({at(0.04f, 0.62f), at(0.96f, 0.62f), at(0.5f, 0.06f)}, color);
        // A darker middle facet laid over the lower triangle, sharing its tip.
        Polygon({at(0.32f, 0.62f), at(0.68f, 0.62f), at(0.5f, 0.06f)}, shade(0.8f));
    } else if (name == "iconChest") {
        box(0.08f, 0.12f, 0.92f, 0.58f, shade(0.72f), Shape::Rounded);
        box(0.06f, 0.56f, 0.94f, 0.84f, color, Shape::Rounded);
        // This dark band hides the seam where lid and body overlap.
        box(0.08f, 0.52f, 0.92f, 0.6f, shade(0.5f));
        box(0.42f, 0.38f, 0.58f, 0.62f, shade(1.6f), Shape::Rounded);
    } else if (name == "iconHelmet" || name == "icon_helmet") {
        std::vector<glm::vec2> dome;
        // Thirteen points trace half an ellipse from right to left. The straight closing edge at
        // 0.36 then disappears under the brim, which reaches up to 0.38.
        for (int i = 0; i <= 12; ++i) {
            const float a = 3.14159265f * static_cast<float>(i) / 12.0f;
            dome.push_back(at(0.5f + 0.42f * std::cos(a), 0.36f + 0.5f * std::sin(a)));
        }
        Polygon(dome, color);
        box(0.06f, 0.22f, 0.94f, 0.38f, shade(0.7f), Shape::Rounded);
        box(0.46f, 0.5f, 0.54f, 0.84f, shade(1.45f));
    } else if (name == "iconGear") {
        for (int i = 0; i < 8; ++i) {
            const float a = 0.7853982f * static_cast<float>(i);
            // d points outwards along the tooth and n across it; the teeth stand 45 degrees apart.
            const glm::vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
            const glm::vec2 c(0.5f, 0.5f);
            const auto p = [&](float along, float aside) {
                const glm::vec2 q = c + d * along + n * aside;
                return at(q.x, q.y);
            };
            // Each tooth starts at 0.25, well inside the body disc of radius 0.34 drawn next, so
            // no gap shows at its root.
            Polygon({p(0.25f, -0.09f), p(0.49f, -0.07f), p(0.49f, 0.07f), p(0.25f, 0.09f)}, color);
        }
        disc(0.5f, 0.5f, 0.34f, color);
        // The hub is painted in a dark shade, not cut out, so the background does not show
        // through.
        disc(0.5f, 0.5f, 0.14f, shade(0.35f));
    } else if (name == "iconTrophy") {
        // The cup drawn next covers the inner part of both discs, leaving their outer sides as
        // handles.
        disc(0.2f, 0.72f, 0.13f, shade(0.8f));
        disc(0.8f, 0.72f, 0.13f, shade(0.8f));
        Polygon({at(0.18f, 0.94f), at(0.82f, 0.94f), at(0.68f, 0.48f), at(0.32f, 0.48f)}, color);
        box(0.44f, 0.26f, 0.56f, 0.5f, shade(0.8f));
        box(0.28f, 0.08f, 0.72f, 0.26f, color, Shape::Rounded);
    } else if (name == "iconPlay") {
        Polygon({at(0.24f, 0.1f), at(0.88f, 0.5f), at(0.24f, 0.9f)}, color);
    } else if (name == "icon_score_booster") {
        // A five-pointed star over a lighter core.
        std::vector<glm::vec2> star;
        // Ten points 36 degrees apart, beginning at the top, alternate between tip radius 0.48 and
        // notch radius 0.2.
        for (int i = 0; i < 10; ++i) {
            const float a = 1.5707963f + 0.6283185f * static_cast<float>(i);
            const float r = i % 2 == 0 ? 0.48f : 0.2f;
            star.push_back(at(0.5f + r * std::cos(a), 0.48f + r * std::sin(a)));
        }
        // A star is not convex, so it is filled as ten wedges from its centre instead of one fan.
        // The modulo joins the last point to the first, and alternating shades give each arm a
        // light and a dark half.
        for (std::size_t i = 0; i < star.size(); ++i) {
            Polygon({at(0.5f, 0.48f), star[i], star[(i + 1) % star.size()]}, i % 2 == 0 ? color : shade(0.8f));
        }
        disc(0.5f, 0.48f, 0.1f, shade(1.5f));
    } else if (name == "icon_head_start") {
        // A rocket climbing on its flame.
        Polygon({at(0.5f, 0.96f), at(0.66f, 0.72f), at(0.34f, 0.72f)}, shade(1.4f));
        box(0.34f, 0.34f, 0.66f, 0.72f, color);
        Polygon({at(0.34f, 0.5f), at(0.34f, 0.3f), at(0.16f, 0.22f)}, shade(0.7f));
        Polygon({at(0.66f, 0.5f), at(0.84f, 0.22f), at(0.66f, 0.3f)}, shade(0.7f));
        disc(0.5f, 0.58f, 0.08f, shade(0.45f));
        // The flame keeps its own orange whatever the tint; only alpha follows the colour.
        Polygon({at(0.38f, 0.32f), at(0.62f, 0.32f), at(0.5f, 0.04f)}, Color{1.0f, 0.55f, 0.1f, color.a});
    } else if (name == "iconLock") {
        // The shackle as a half ring of quads over the body, then the keyhole.
        for (int i = 0; i < 10; ++i) {
            // Ten slices of 18 degrees; each ends at the angle where the next begins.
            const float a0 = 3.14159265f * static_cast<float>(i) / 10.0f, a1 = 3.14159265f * static_cast<float>(i + 1) / 10.0f;
            const auto ring = [&](float a, float r) { return at(0.5f + r * std::cos(a), 0.56f + r * std::sin(a)); };
            Polygon({ring(a0, 0.22f), ring(a0, 0.32f), ring(a1, 0.32f), ring(a1, 0.22f)}, shade(0.8f));
        }
        // The legs carry on the ring's ends: 0.5 - 0.32 = 0.18 and 0.5 - 0.22 = 0.28, mirrored on
        // the right.
        box(0.18f, 0.44f, 0.28f, 0.58f, shade(0.8f));
        box(0.72f, 0.44f, 0.82f, 0.58f, shade(0.8f));
        // Drawn after the shackle so that the body covers the lower ends of its legs.
        box(0.12f, 0.04f, 0.88f, 0.52f, color, Shape::Rounded);
        disc(0.5f, 0.32f, 0.08f, shade(0.35f));
        box(0.47f, 0.14f, 0.53f, 0.3f, shade(0.35f));
    }
    return true;
}

// Draws button prompts, not text characters; those come from Text. False means the name is not one
// of them.
bool UiPainter::Glyph(const std::string& name, glm::vec2 lo, glm::vec2 size, const Color& color) {
    const Color dark{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a};
    if (name == "glyphKey") {
        // A key cap: its face over a darker lip along the bottom.
        const float lip = std::max(4.0f, 0.12f * size.y);
        Rect(lo, size, dark, Shape::Rounded);
        // The y axis points up, so raising the face by lip uncovers the dark cap below it. A
        // height of 50 gives a lip of 6, a height of 20 the minimum of 4.
        Rect(lo + glm::vec2(0.0f, lip), size - glm::vec2(0.0f, lip), color, Shape::Rounded);
        return true;
    }
    if (name == "glyphPad") {
        // A pill with a darker rim, as a gamepad's buttons look from above.
        const float rim = std::max(3.0f, 0.08f * size.y);
        const auto pill = [&](glm::vec2 from, glm::vec2 extent, const Color& c) {
            // For 120 by 40 the radius is 20: a middle piece 80 wide and two discs of diameter 40,
            // starting at 0 and 80.
            const float radius = 0.5f * std::min(extent.x, extent.y);
            Rect(from + glm::vec2(radius, 0.0f), glm::vec2(std::max(0.0f, extent.x - 2.0f * radius), extent.y), c);
            Rect(from, glm::vec2(2.0f * radius), c, Shape::Disc);
            Rect(from + glm::vec2(extent.x - 2.0f * radius, 0.0f), glm::vec2(2.0f * radius), c, Shape::Disc);
        };
        pill(lo, size, dark);
        pill(lo + glm::vec2(rim), size - glm::vec2(2.0f * rim), color);
        return true;
    }
    return false;
}

// Vertices queued so far belong to the old clip, so their span is closed before the clip changes.
// An unchanged clip returns early, which keeps neighbouring items in one draw call.
void UiPainter::SetClip(std::optional<glm::vec4> clip) {
    if (clip == _clip) return;
    CloseSpan();
    _clip = clip;
}

void UiPainter::CloseSpan() {
    // Empty spans are not stored, so clip changes with nothing drawn between them cost no draw
    // call.
    if (_vertices.size() > _spanStart) _spans.push_back({_clip, _spanStart, _vertices.size() - _spanStart});
    _spanStart = _vertices.size();
}

void UiPainter::Draw(const UIDrawItem& item) {
    if (item.color.a <= 0.0f) return;
    // The clip is packed as x, y, width, height, relative to the viewport's lower-left corner.
    SetClip(item.clipped ? std::optional<glm::vec4>(glm::vec4(item.clipPosition, item.clipSize)) : std::nullopt);
    if (item.kind == UIDrawItem::Kind::Label) {
        // The label is shrunk to its box first, then laid out at the size that was found.
        Text(item.text, item.position, item.size, FittedFontSize(item.text, item.fontSize, item.smallestFontSize, item.size),
             item.color, item.alignment);
        return;
    }
    // Icons and prompts return before the fill is looked at, so fillAmount has no effect on them.
    if (Icon(item.spriteName, item.position, item.size, item.color)) return;
    if (Glyph(item.spriteName, item.position, item.size, item.color)) return;
    const Shape shape = ShapeOf(item);
    // Same rule as in Rect, taken from the full size so that a bar's corners hold while it fills.
    // The shader caps the radius at half the smaller side once the filled part gets narrow.
    const float radius = shape == Shape::Rounded ? std::min(24.0f, 0.25f * std::min(item.size.x, item.size.y)) : 0.0f;
    glm::vec4 params(shape == Shape::Disc ? 2.0f : 0.0f, radius, -1.0f, item.invertFill ? 1.0f : 0.0f);
    glm::vec2 lo = item.position, hi = item.position + item.size;
    if (item.spriteType == UIDrawItem::SpriteType::Filled) {
        const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
        if (fill <= 0.0f) return;
        switch (item.fillDirection) {
        case UIDrawItem::FillDirection::Horizontal:
            // The fixed edge changes sides when inverted: for x = 100, width 200 and fill 0.25 the
            // bar covers 100 to 150, or 250 to 300 inverted.
            if (item.invertFill) lo.x = hi.x - item.size.x * fill; else hi.x = lo.x + item.size.x * fill;
            break;
        case UIDrawItem::FillDirection::Vertical:
            if (item.invertFill) lo.y = hi.y - item.size.y * fill; else hi.y = lo.y + item.size.y * fill;
            break;
        // The quad stays whole and the fragment shader discards what lies beyond the fill.
        case UIDrawItem::FillDirection::Radial360: params.z = fill; break;
        }
    }
    // Bars keep the shape of what is filled so far; a radial fill cuts the whole shape.
    Quad(lo, hi, glm::vec4(0.0f), item.color, glm::vec2(0.0f), hi - lo, params);
}

// Returns the widest line's width and the height of all lines. Empty text still measures one line
// high, and a trailing newline adds another line.
glm::vec2 UiPainter::MeasureText(std::string_view text, float fontSize) {
    const int px = PixelSize(fontSize);
    float widest = 0.0f, line = 0.0f;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = NextCodePoint(text, i);
        if (code == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        line += _atlas.Get(code, px).advance;
    }
    return {std::max(widest, line), _atlas.LineHeight(px) * static_cast<float>(lines)};
}

float UiPainter::FittedFontSize(std::string_view text, float wanted, float smallest, glm::vec2 box) {
    // A wanted size at or below smallest is returned unmeasured, because the loop never starts.
    float size = wanted;
    // Glyph advances round to whole pixels, so the first guess from the ratio may still be a
    // pixel too wide: a few steps settle it.
    for (int step = 0; step < 4 && size > smallest && PixelSize(size) > PixelSize(0.0f); ++step) {
        const glm::vec2 need = MeasureText(text, size);
        if (need.x <= box.x && need.y <= box.y) return size;
        // A need of 150 in a box of 100 turns size 30 into 20. The lower bound of 1 avoids
        // dividing by zero for text without width.
        const float ratio = std::min(box.x / std::max(need.x, 1.0f), box.y / std::max(need.y, 1.0f));
        // Going at least one pixel size down guarantees progress even when the ratio rounds back
        // to the same size; smallest still wins over both.
        size = std::max(smallest, std::min(std::floor(size * ratio), static_cast<float>(PixelSize(size) - 1)));
    }
    // Reached at the smallest size or after four steps, so the text may still be larger than the
    // box.
    return size;
}

void UiPainter::Text(std::string_view text, glm::vec2 position, glm::vec2 size, float fontSize, const Color& color,
                     UIDrawItem::Alignment alignment) {
    if (text.empty()) return;
    const int px = PixelSize(fontSize);
    const float lineHeight = _atlas.LineHeight(px);
    // The block's top lies half this height above the box's centre, and the first baseline one
    // ascender lower: with a 100 high box, 40 high text and an ascender of 15 it is 50 + 20 - 15 =
    // 55 above position.y.
    const glm::vec2 extent = MeasureText(text, fontSize);
    // The block is centred vertically in the rectangle; each line is aligned on its own.
    float baseline = position.y + size.y * 0.5f + extent.y * 0.5f - _atlas.Ascender(px);
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without another newline find returns npos, which the minimum turns into the end of the
        // text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const float width = MeasureText(line, fontSize).x;
        float pen = position.x;
        if (alignment == UIDrawItem::Alignment::Center) pen += (size.x - width) * 0.5f;
        if (alignment == UIDrawItem::Alignment::Right) pen += size.x - width;
        // Starting on whole pixels keeps glyph texels from being smeared between two screen
        // pixels.
        pen = std::round(pen);
        const float y = std::round(baseline);
        for (std::size_t i = 0; i < line.size();) {
            const GlyphAtlas::Glyph g = _atlas.Get(NextCodePoint(line, i), px);
            // Checked after each Get and before the quad is queued: this glyph already lies in the
            // refilled atlas, so its quad must survive the clearing.
            if (_atlas.TakeReset()) {
                // The atlas was emptied: what is queued points at glyphs that are gone.
                _vertices.clear();
                _spans.clear();
                // _clip is left alone, so the glyphs that follow form a new span under the same
                // clip.
                _spanStart = 0;
            }
            // A glyph without a bitmap, such as a space, only moves the pen.
            if (g.width > 0) {
                // bearingY runs from the baseline up to the glyph's top, so a bearing of 10 with a
                // height of 13 reaches 3 below the baseline.
                const glm::vec2 lo(pen + g.bearingX, y + g.bearingY - g.height);
                Quad(lo, lo + glm::vec2(g.width, g.height), g.uv, color, glm::vec2(0.0f), glm::vec2(g.width, g.height),
                     {1.0f, 0.0f, -1.0f, 0.0f});
            }
            pen += g.advance;
        }
        baseline -= lineHeight;
        if (end >= text.size()) break;
        start = end + 1;
    }
}

void UiPainter::End() {
    // The last run of vertices has no clip change after it to close its span.
    CloseSpan();
    if (_spans.empty()) return;
    // Widgets overlap in the order they were queued, so depth must not reject later ones. Depth
    // testing, culling and blending are not put back afterwards; whoever draws next has to set
    // what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    _shader.Use();
    // Only the shader learns the size here. The GL viewport itself is not set, so it must already
    // match the one given to Begin.
    _shader.Set("uScreen", glm::vec2(_viewport.width, _viewport.height));
    _shader.Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas.Texture());
    glBindVertexArray(_vao);
    // One upload carries the whole frame. It comes before the pointer calls because each of those
    // records the buffer bound at that moment.
    _stream->Upload(_vertices.data(), _vertices.size() * sizeof(Vertex));
    for (GLuint a = 0; a < 4; ++a) {
        // A vertex is sixteen floats, so the four attributes start at bytes 0, 16, 32 and 48.
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(a * 4 * sizeof(float)));
    }
    for (const Span& span : _spans) {
        if (span.clip) {
            const glm::vec4& clip = *span.clip;
            // Scissor boxes are in window pixels, hence the viewport offset. Negative sizes are
            // raised to 0, as GL rejects them with an error and would keep the previous box.
            glScissor(_viewport.x + static_cast<int>(std::floor(clip.x)), _viewport.y + static_cast<int>(std::floor(clip.y)),
                      std::max(0, static_cast<int>(std::ceil(clip.z))), std::max(0, static_cast<int>(std::ceil(clip.w))));
        } else {
            // Unclipped widgets are still held inside the viewport, so none spills onto the bars
            // around it.
            glScissor(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(span.first), static_cast<GLsizei>(span.count));
        ++_drawCalls;
    }
    glBindVertexArray(0);
    // A scissor left on would also limit the next glClear.
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine::desktop

// Draws the widget kit's draw list in screen pixels over the cameras' image: rectangles, rounded
// rectangles and discs (sprites have no art: a sprite's name picks its shape), the game's icons
// drawn as vector shapes ("iconCoin", "iconGem", "iconChest", "iconHelmet", "iconGear",
// "iconTrophy", "iconPlay", "iconLock", in the sprite's colour with its own shades), fill amounts
// (horizontal, vertical, radial) and FreeType text, batched into as few draws as the clip
// rectangles allow, all from one upload per frame. Overlays may call Rect and Text directly.
#pragma once

#include "backends/sdl_gl/GlShader.h"
#include "backends/sdl_gl/GlStreamBuffer.h"
#include "backends/sdl_gl/GlyphAtlas.h"
#include "backends/sdl_gl/SdlWindow.h"
#include "engine/render/UIDrawItem.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::desktop {

class UiPainter {
public:
    enum class Shape { Rectangle, Rounded, Disc };

    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool Ready() const { return _ready; }
    const std::string& Error() const { return _error; }

    // Screen pixels are the viewport's, origin bottom-left.
    void Begin(const Viewport& viewport);
    void Draw(const UIDrawItem& item);
    void End();
    int DrawCalls() const { return _drawCalls; }
    std::size_t StreamBytes() const { return _stream ? _stream->CapacityBytes() : 0; }
    int StreamAllocations() const { return _stream ? _stream->Allocations() : 0; }

    void Rect(glm::vec2 position, glm::vec2 size, const Color& color, Shape shape = Shape::Rectangle);
    void Text(std::string_view text, glm::vec2 position, glm::vec2 size, float fontSize, const Color& color,
              UIDrawItem::Alignment alignment = UIDrawItem::Alignment::Left);
    // Width of the widest line and the height of all lines, in pixels.
    glm::vec2 MeasureText(std::string_view text, float fontSize);
    // The size a label's text is drawn at: `wanted`, or smaller (not below `smallest`) until it
    // fits the box.
    float FittedFontSize(std::string_view text, float wanted, float smallest, glm::vec2 box);

    // The shape a sprite name stands for: "round..." or a sliced sprite gives a rounded rectangle,
    // "circle", "disc", "dot" or "ring" a disc, anything else a plain rectangle.
    static Shape ShapeOf(const UIDrawItem& item);
    // Whether the sprite name is one of the drawn icons.
    static bool IsIcon(const std::string& spriteName);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY, width, height;
        float mode, radius, fill, invert; // mode 0 shape, 1 glyph, 2 disc; fill < 0: no radial fill
    };
    void Quad(glm::vec2 lo, glm::vec2 hi, glm::vec4 uv, const Color& color, glm::vec2 localLo, glm::vec2 full,
              glm::vec4 params);
    // One draw of the frame: a run of vertices under one clip rectangle.
    struct Span {
        std::optional<glm::vec4> clip;
        std::size_t first, count;
    };
    void SetClip(std::optional<glm::vec4> clip);
    // A solid convex polygon (points in order around it).
    void Polygon(const std::vector<glm::vec2>& points, const Color& color);
    // The icon of that name in the box; false when the name is no icon.
    bool Icon(const std::string& name, glm::vec2 lo, glm::vec2 size, const Color& color);
    // The glyph of a control filling the box: "glyphKey" a key cap, "glyphPad" a gamepad button's
    // pill; false for any other name.
    bool Glyph(const std::string& name, glm::vec2 lo, glm::vec2 size, const Color& color);
    // Closes the run of vertices queued under the current clip.
    void CloseSpan();

    bool _ready = false;
    std::string _error;
    GlShader _shader;
    GlyphAtlas _atlas;
    unsigned _vao = 0;
    std::unique_ptr<GlStreamBuffer> _stream;
    std::vector<Vertex> _vertices;
    std::vector<Span> _spans;
    std::size_t _spanStart = 0;
    Viewport _viewport;
    std::optional<glm::vec4> _clip;
    int _drawCalls = 0;
};

} // namespace engine::desktop

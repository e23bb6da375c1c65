// The size and density of the screen the game draws to. The platform backend writes it when the
// window opens or resizes; cameras and the widget root read it. Headless runs keep the default,
// a portrait phone of 540 x 960 pixels at 160 dpi.
#pragma once

#include "engine/scene/World.h"

#include <glm/glm.hpp>

namespace engine {

class Screen : public WorldService {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr float DEFAULT_DPI = 160.0f;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Dots per inch; 0 when the device does not report it.
    float Dpi() const { return _dpi; }
    float Aspect() const { return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f; }

    // Platform backends only: the drawable size in pixels (kept at least 1 x 1) and the density.
    void SetSize(int width, int height);
    void SetDpi(float dpi) { _dpi = dpi < 0.0f ? 0.0f : dpi; }

    // The screen of the running world, or nullptr when there is none (plain worlds in tests).
    static Screen* Current();
    // The pixel size of the world's screen; the default size when the world has no Screen.
    static glm::vec2 SizeIn(const World& world);

private:
    int _width = DEFAULT_WIDTH;
    int _height = DEFAULT_HEIGHT;
    float _dpi = DEFAULT_DPI;
};

} // namespace engine

// The screen service: drawable size and density, written by the platform backend.
#include "engine/render/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    _width = width < 1 ? 1 : width;
    _height = height < 1 ? 1 : height;
}

Screen* Screen::Current() {
    World* world = World::Current();
    return world ? world->FindService<Screen>() : nullptr;
}

glm::vec2 Screen::SizeIn(const World& world) {
    const Screen* screen = world.FindService<Screen>();
    if (!screen) return {DEFAULT_WIDTH, DEFAULT_HEIGHT};
    return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
}

} // namespace engine

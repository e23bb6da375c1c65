// A character shown on the menus: a figure dressed in a character's look, standing in front of the
// menu camera at a point of the screen, breathing, idling and blinking. The character screen's is
// made once per scene from "Templates/MenuAvatar" the first time it asks for it; other screens
// (the race results' rows) make figures of their own from the same template.
#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class World;
}

namespace lanebound {

class AvatarAnimations;
class CharacterCustomization;

class MenuAvatar : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Templates/MenuAvatar";

    // The scene's avatar, made from its template on first use (nullptr when it cannot be made).
    static MenuAvatar* Of(engine::World& world);
    // The scene's avatar if one was made.
    static MenuAvatar* Find();
    // A figure of the caller's own, hidden until shown (nullptr, logged once, when it cannot be made).
    static MenuAvatar* Make(engine::World& world);

    // Shows the look standing on that viewport point (0..1, y up), `figureHeight` of its units
    // taking `height` of the screen; the idles start over only when the look changes or it was hidden.
    void Show(const std::string& modelName, int theme, glm::vec2 viewportPoint, float height);
    void Hide();
    bool Shown() const;
    const std::string& ShownModel() const { return _model; }
    int ShownTheme() const { return _theme; }

    // How far in front of the camera it stands, its height in its own units and how far it is
    // turned from facing the camera (degrees).
    float distance = 40.0f;
    float figureHeight = 13.0f;
    float turn = 20.0f;

    void LateUpdate() override;

private:
    void Place();

    std::string _model;
    int _theme = -1;
    glm::vec2 _point{0.5f};
    float _height = 0.25f;
};

} // namespace lanebound

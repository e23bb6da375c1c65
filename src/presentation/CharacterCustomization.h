// Dresses the jointed runner figure as a character: reads the character's look
// ("Models/Characters/<model name>"), places the joints for its proportions and hangs its
// primitive parts on them in the colours of the chosen theme. On the runner it follows the
// model's OnChangeCharacterModel; the menu avatar is dressed directly. Parts tagged "closedEyes"
// hang under the head's "ClosedEyes" object, hidden until a blink shows them.
#pragma once

#include "presentation/CharacterLook.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Transform;
} // namespace engine

namespace lanebound {

class CharacterModel;

class CharacterCustomization : public engine::Component {
public:
    static constexpr const char* FOLDER = "Models/Characters/";
    static constexpr const char* CLOSED_EYES = "ClosedEyes";

    // The look worn when the named one is missing or malformed.
    std::string fallbackModel = "ace_runner";
    // Palette entries worn over every look's and theme's own (a race opponent's shirt and cap in
    // its colour); they count from the next Apply.
    std::map<std::string, engine::Color, std::less<>> paletteOverrides;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Wears the look of that model name and theme; false (logged) when neither it nor the
    // fallback can be read, leaving the figure as it was.
    bool Apply(const std::string& modelName, int theme);

    const std::string& WornModel() const { return _worn; }
    int WornTheme() const { return _wornTheme; }
    // The part objects now hung on the figure.
    const std::vector<engine::GameObject*>& Parts() const { return _parts; }

private:
    bool Load(const std::string& modelName, CharacterLook& look) const;
    engine::Transform* Bone(const std::string& name);
    std::shared_ptr<engine::Material> MaterialFor(const engine::Color& color);
    void ClearParts();

    CharacterModel* _model = nullptr;
    engine::EventHandle _changeHandle = 0;
    std::string _worn;
    int _wornTheme = 0;
    std::vector<engine::GameObject*> _parts;
    engine::GameObject* _closedEyes = nullptr;
    // The joints' places in the template, for looks that leave one where it is.
    std::map<std::string, glm::vec3, std::less<>> _restPositions;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> _materials;
};

} // namespace lanebound

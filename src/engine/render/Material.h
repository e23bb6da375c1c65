// A material: a shader name, named colour, float and vector properties, a main texture name and a
// render queue. Renderers share materials by default; asking a renderer for its own material
// gives it a private copy, so tinting one coin never tints the others.
#pragma once

#include "engine/render/PropertyBlock.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    // Render queues the backend sorts by: opaque first, transparent after, overlays last.
    static constexpr int QUEUE_GEOMETRY = 2000;
    static constexpr int QUEUE_ALPHA_TEST = 2450;
    static constexpr int QUEUE_TRANSPARENT = 3000;
    static constexpr int QUEUE_OVERLAY = 4000;

    // A material whose "_Color" is white.
    explicit Material(std::string name = "Default", std::string shader = "Standard");

    // A copy of every property under a new name (run-time copies of shared materials).
    std::shared_ptr<Material> Clone(std::string newName) const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& ShaderName() const { return _shader; }
    void SetShaderName(std::string shader) { _shader = std::move(shader); }
    const std::string& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::string texture) { _mainTexture = std::move(texture); }
    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    // The "_Color" property.
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }

    // Named properties. Getters of an unset name return clear black, 0 or the zero vector.
    void SetColor(std::string_view property, const Color& color) { _properties.SetColor(property, color); }
    Color GetColor(std::string_view property) const { return _properties.GetColor(property); }
    void SetFloat(std::string_view property, float value) { _properties.SetFloat(property, value); }
    float GetFloat(std::string_view property) const { return _properties.GetFloat(property); }
    void SetVector(std::string_view property, const glm::vec4& value) { _properties.SetVector(property, value); }
    glm::vec4 GetVector(std::string_view property) const { return _properties.GetVector(property); }
    bool HasProperty(std::string_view property) const { return _properties.Has(property); }

    // Every property, for render backends.
    const PropertyBlock& Properties() const { return _properties; }

private:
    std::string _name;
    std::string _shader;
    std::string _mainTexture;
    int _renderQueue = QUEUE_GEOMETRY;
    PropertyBlock _properties;
};

} // namespace engine

// Named colour, float and vector values: the properties of a material and the global shader
// values share this storage.
#pragma once

#include "engine/render/Color.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>

namespace engine {

class PropertyBlock {
public:
    template <typename V>
    using Map = std::map<std::string, V, std::less<>>;

    void SetColor(std::string_view name, const Color& value) { Store(_colors, name, value); }
    void SetFloat(std::string_view name, float value) { Store(_floats, name, value); }
    void SetVector(std::string_view name, const glm::vec4& value) { Store(_vectors, name, value); }
    // An unset name reads as clear black, 0 or the zero vector.
    Color GetColor(std::string_view name) const { return Fetch(_colors, name, Color::Clear()); }
    float GetFloat(std::string_view name) const { return Fetch(_floats, name, 0.0f); }
    glm::vec4 GetVector(std::string_view name) const { return Fetch(_vectors, name, glm::vec4(0.0f)); }
    // True when any kind of value holds the name.
    bool Has(std::string_view name) const {
        return _colors.find(name) != _colors.end() || _floats.find(name) != _floats.end() ||
               _vectors.find(name) != _vectors.end();
    }
    void Clear() {
        _colors.clear();
        _floats.clear();
        _vectors.clear();
    }

    const Map<Color>& Colors() const { return _colors; }
    const Map<float>& Floats() const { return _floats; }
    const Map<glm::vec4>& Vectors() const { return _vectors; }

private:
    template <typename V>
    static void Store(Map<V>& map, std::string_view key, const V& value) {
        auto it = map.find(key);
        if (it == map.end()) {
            map.emplace(std::string(key), value);
        } else {
            it->second = value;
        }
    }
    template <typename V>
    static V Fetch(const Map<V>& map, std::string_view key, const V& fallback) {
        auto it = map.find(key);
        return it == map.end() ? fallback : it->second;
    }

    Map<Color> _colors;
    Map<float> _floats;
    Map<glm::vec4> _vectors;
};

} // namespace engine

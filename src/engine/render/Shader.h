// Global shader values: named colours, floats and vectors every shader may read (the sky
// gradient, the fog silhouette). They stay as set until changed; a new engine starts them empty.
#pragma once

#include "engine/render/PropertyBlock.h"

#include <string_view>

namespace engine {

class Shader {
public:
    static void SetGlobalColor(std::string_view name, const Color& value) { Globals().SetColor(name, value); }
    static void SetGlobalFloat(std::string_view name, float value) { Globals().SetFloat(name, value); }
    static void SetGlobalVector(std::string_view name, const glm::vec4& value) { Globals().SetVector(name, value); }
    // An unset name reads as clear black, 0 or the zero vector.
    static Color GetGlobalColor(std::string_view name) { return Globals().GetColor(name); }
    static float GetGlobalFloat(std::string_view name) { return Globals().GetFloat(name); }
    static glm::vec4 GetGlobalVector(std::string_view name) { return Globals().GetVector(name); }
    static bool HasGlobal(std::string_view name) { return Globals().Has(name); }
    // Forgets every global value (engine start).
    static void ClearGlobals() { Globals().Clear(); }

    // Every global value, for render backends uploading them once per frame.
    static PropertyBlock& Globals();
};

} // namespace engine

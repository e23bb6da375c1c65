// A linked OpenGL program built from vertex and fragment source, with cached uniform locations.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace engine::desktop {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; false with the driver's log in error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    unsigned Id() const { return _program; }

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat4& value);

private:
    int Location(const char* name);

    unsigned _program = 0;
    std::unordered_map<std::string, int> _locations;
};

} // namespace engine::desktop

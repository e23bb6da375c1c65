// Program building and uniforms.
#include "backends/sdl_gl/GlShader.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine::desktop {

namespace {
// Turns a vertex and a fragment source into one linked program and sets its uniforms by name.
// Build passes each stage to Compile, which returns 0 with the driver's log in error when a stage
// fails, then links both into _program. Set finds its target through Location, which asks GL once
// per name and remembers the answer. The glUniform calls write to the program currently in use, so
// Use has to come before Set.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GlShader::~GlShader() {
    if (_program) glDeleteProgram(_program);
}

bool GlShader::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Attached shaders are only flagged for deletion here; GL frees them when the program goes, so
    // both link outcomes are covered.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(_program);
        // Zero keeps the destructor from deleting the same name again.
        _program = 0;
        return false;
    }
    return true;
}

void GlShader::Use() const { glUseProgram(_program); }

int GlShader::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    const int location = glGetUniformLocation(_program, name);
    // A name without an active uniform yields -1, which is cached too; glUniform ignores location
    // -1, so such a Set does nothing.
    _locations.emplace(name, location);
    return location;
}

void GlShader::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlShader::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlShader::Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }

} // namespace engine::desktop

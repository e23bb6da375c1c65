// Storage of the global shader values.
#include "engine/render/Shader.h"

namespace engine {

PropertyBlock& Shader::Globals() {
    static PropertyBlock globals;
    return globals;
}

} // namespace engine

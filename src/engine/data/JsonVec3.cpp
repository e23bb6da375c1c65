/*
 * Checks an optional three-number array and copies it element by element, so after a false result
 * out may hold the numbers before the bad one.
 */
#include "engine/data/JsonVec3.h"

#include <nlohmann/json.hpp>

namespace engine {

bool ReadVec3(const nlohmann::json& object, const char* key, glm::vec3& out) {
    if (!object.contains(key)) return true;
    const auto& v = object[key];
    if (!v.is_array() || v.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) return false;
        out[static_cast<int>(i)] = v[i].get<float>();
    }
    return true;
}

} // namespace engine

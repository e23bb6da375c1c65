// Reads an optional three-number field of a JSON object (sizes, centres, rotations in the model
// and look files).
#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Leaves `out` as it was when `key` is absent; false when it is there but not three numbers.
bool ReadVec3(const nlohmann::json& object, const char* key, glm::vec3& out);

} // namespace engine

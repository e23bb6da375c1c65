// Three scalar animation curves (x, y, z) evaluated together into a vector: keys with a value and
// optional in and out tangents, Hermite interpolation between keys, end values held outside.
#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace lanebound {

class Curve {
public:
    // One scalar curve. Keys without tangents get smooth ones from their neighbours.
    class Channel {
    public:
        void AddKey(float time, float value, std::optional<float> inTangent, std::optional<float> outTangent);
        float Evaluate(float time) const;
        int KeyCount() const { return static_cast<int>(_keys.size()); }

    private:
        struct Key {
            float time;
            float value;
            std::optional<float> in;
            std::optional<float> out;
        };
        float InTangent(std::size_t i) const;
        float OutTangent(std::size_t i) const;
        float AutoTangent(std::size_t i) const;
        std::vector<Key> _keys; // sorted by time
    };

    // A key on all three channels; the tangents (per channel) are optional.
    void AddKey(float time, const glm::vec3& value);
    void AddKey(float time, const glm::vec3& value, const glm::vec3& inTangent, const glm::vec3& outTangent);
    glm::vec3 Evaluate(float time) const;
    bool Empty() const { return _x.KeyCount() == 0; }

private:
    Channel _x, _y, _z;
};

} // namespace lanebound

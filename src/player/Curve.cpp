/*
 * Stores keys per channel in time order and evaluates them as a piecewise cubic. Adding a key
 * keeps the order and replaces a key of equal time, and evaluation relies on both: it finds its
 * segment by binary search and divides by the segment's length. Missing tangents are worked out at
 * evaluation, so a key added later still reshapes its neighbours.
 */
#include "player/Curve.h"

#include <algorithm>

namespace lanebound {

void Curve::Channel::AddKey(float time, float value, std::optional<float> inTangent, std::optional<float> outTangent) {
    const Key key{time, value, inTangent, outTangent};
    auto at = std::lower_bound(_keys.begin(), _keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    // Equal times would make a segment of length zero, so the newer key takes the older one's
    // place.
    if (at != _keys.end() && at->time == time) {
        *at = key;
        return;
    }
    _keys.insert(at, key);
}

// Slope between the two neighbours; an end key uses itself and its one neighbour. For keys (0, 0),
// (1, 3), (2, 4) the middle slope is (4 - 0) / 2 = 2 and the first is 3.
float Curve::Channel::AutoTangent(std::size_t i) const {
    if (_keys.size() < 2) return 0.0f;
    const std::size_t lo = i == 0 ? 0 : i - 1;
    const std::size_t hi = i + 1 < _keys.size() ? i + 1 : i;
    const float dt = _keys[hi].time - _keys[lo].time;
    return dt > 0.0f ? (_keys[hi].value - _keys[lo].value) / dt : 0.0f;
}

float Curve::Channel::InTangent(std::size_t i) const { return _keys[i].in ? *_keys[i].in : AutoTangent(i); }

float Curve::Channel::OutTangent(std::size_t i) const { return _keys[i].out ? *_keys[i].out : AutoTangent(i); }

float Curve::Channel::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The end checks above leave time strictly inside the keys, so next is neither the first key
    // nor the end, and i0 is valid.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const std::size_t i1 = static_cast<std::size_t>(next - _keys.begin());
    const std::size_t i0 = i1 - 1;
    const Key& a = _keys[i0];
    const Key& b = _keys[i1];
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    // Cubic Hermite with tangents in value per unit of time.
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * a.value + (t3 - 2.0f * t2 + t) * span * OutTangent(i0) +
           (-2.0f * t3 + 3.0f * t2) * b.value + (t3 - t2) * span * InTangent(i1);
}

void Curve::AddKey(float time, const glm::vec3& value) {
    _x.AddKey(time, value.x, std::nullopt, std::nullopt);
    _y.AddKey(time, value.y, std::nullopt, std::nullopt);
    _z.AddKey(time, value.z, std::nullopt, std::nullopt);
}

void Curve::AddKey(float time, const glm::vec3& value, const glm::vec3& inTangent, const glm::vec3& outTangent) {
    _x.AddKey(time, value.x, inTangent.x, outTangent.x);
    _y.AddKey(time, value.y, inTangent.y, outTangent.y);
    _z.AddKey(time, value.z, inTangent.z, outTangent.z);
}

glm::vec3 Curve::Evaluate(float time) const { return {_x.Evaluate(time), _y.Evaluate(time), _z.Evaluate(time)}; }

} // namespace lanebound

// Readers for scene-data values the generic field builder does not know: colours and
// enumerations written by name. Include only from .cpp files (pulls in JSON).
#pragma once

#include "engine/render/Color.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <utility>

namespace engine::data_fields {

// A colour as [r, g, b] or [r, g, b, a] in 0..1, or as "#RRGGBB" / "#RRGGBBAA".
inline bool ReadColor(const nlohmann::json& j, Color& out, std::string& error) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return (error = "expected colour channels as numbers", false);
            c[i] = j[i].get<float>();
        }
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
            out = Color::FromBytes(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
            return true;
        }
    }
    error = "expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"";
    return false;
}

// An enumeration by member name, or by its number.
template <typename E>
bool ReadEnum(const nlohmann::json& j, E& out, std::initializer_list<std::pair<const char*, E>> names,
              std::string& error) {
    if (j.is_number_integer()) {
        const long long n = j.get<long long>();
        for (const auto& [name, value] : names) {
            if (static_cast<long long>(value) == n) return (out = value, true);
        }
    } else if (j.is_string()) {
        const std::string text = j.get<std::string>();
        for (const auto& [name, value] : names) {
            if (text == name) return (out = value, true);
        }
    }
    error = "expected one of:";
    for (const auto& [name, value] : names) error += std::string(" ") + name;
    return false;
}

// A fixed-size float array read from a shorter or equal JSON array (the rest left as they are).
template <typename Array>
bool ReadFloats(const nlohmann::json& j, Array& out, std::string& error) {
    if (!j.is_array() || j.size() > out.size()) {
        return (error = "expected an array of at most " + std::to_string(out.size()) + " numbers", false);
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return (error = "expected numbers", false);
        out[i] = j[i].get<float>();
    }
    return true;
}

} // namespace engine::data_fields

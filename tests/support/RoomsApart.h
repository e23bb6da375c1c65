// A layout's rooms (name and box, from the top-left corner, y down) each on a canvas of `units`,
// none empty and no two overlapping.
#pragma once

#include "engine/ui/Rect.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline void ExpectRoomsApart(const std::vector<std::pair<std::string, engine::Rect>>& rooms, glm::vec2 units) {
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const auto& [name, r] = rooms[i];
        EXPECT_GT(r.width, 0.0f) << name;
        EXPECT_GT(r.height, 0.0f) << name;
        EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= units.x && r.y + r.height <= units.y)
            << name << " leaves the screen: " << r.x << ", " << r.y << ", " << r.width << " x " << r.height;
        for (std::size_t j = i + 1; j < rooms.size(); ++j) {
            const engine::Rect both = r.Intersect(rooms[j].second);
            EXPECT_FALSE(both.width > 0.0f && both.height > 0.0f) << name << " overlaps " << rooms[j].first;
        }
    }
}

} // namespace testing_support

// The hashed cell grid of the broadphase.
#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace engine {

// Files colliders in a hash map of cubic cells keyed by packed cell coordinates. Place turns a
// world box into an inclusive cell range, records it in the caller's GridCells, and puts the
// collider either in each covered cell or, for a very large range, in one shared list. Remove
// relies on that record to find the same cells again, so the same GridCells must accompany the
// collider from call to call.
SpatialGrid::SpatialGrid(float cellSize) : _cellSize(cellSize > 0.0f ? cellSize : 32.0f) {}

glm::ivec3 SpatialGrid::CellOf(const glm::vec3& p) const {
    glm::ivec3 c;
    for (int i = 0; i < 3; ++i) {
        // Floor rather than truncation keeps cells equal in size across zero: with 32-unit cells,
        // -10 falls in cell -1, not 0.
        const float f = std::floor(p[i] / _cellSize);
        // NaN and huge values land on the edge cells instead of overflowing.
        c[i] = f >= static_cast<float>(CELL_LIMIT) ? CELL_LIMIT
               : f <= -static_cast<float>(CELL_LIMIT) || f != f ? -CELL_LIMIT
                                                                 : static_cast<int>(f);
    }
    return c;
}

void SpatialGrid::CellRange(const Bounds& bounds, glm::ivec3& lo, glm::ivec3& hi) const {
    lo = CellOf(bounds.Min());
    hi = CellOf(bounds.Max());
}

// Each axis is shifted to a positive 21-bit number, so three fit in 63 bits without overlapping:
// -CELL_LIMIT becomes 1, 0 becomes 1048576 and CELL_LIMIT becomes 2097151.
std::uint64_t SpatialGrid::Pack(const glm::ivec3& cell) {
    auto part = [](int v) { return static_cast<std::uint64_t>(v + CELL_LIMIT + 1) & 0x1FFFFFu; };
    return part(cell.x) | (part(cell.y) << 21) | (part(cell.z) << 42);
}

glm::ivec3 SpatialGrid::Unpack(std::uint64_t key) {
    auto part = [](std::uint64_t v) { return static_cast<int>(v & 0x1FFFFFu) - CELL_LIMIT - 1; };
    return {part(key), part(key >> 21), part(key >> 42)};
}

void SpatialGrid::Place(Collider* collider, const Bounds& bounds, GridCells& cells) {
    glm::ivec3 lo, hi;
    CellRange(bounds, lo, hi);
    if (cells.filed && lo == cells.lo && hi == cells.hi) return;
    // Must run before lo, hi and large are overwritten, because removal uses the old values.
    Remove(collider, cells);
    cells.lo = lo;
    cells.hi = hi;
    cells.filed = true;
    // Counted in 64 bits because the product can exceed an int. A range of 8 x 8 x 8 (512) still
    // goes into cells; 9 x 8 x 8 (576) goes to the large list.
    const glm::i64vec3 span = glm::i64vec3(hi - lo) + std::int64_t{1};
    cells.large = span.x * span.y * span.z > LARGE_CELL_COUNT;
    if (cells.large) {
        _large.push_back(collider);
        return;
    }
    // Queries and ray walks are clipped to this extent, so it has to cover the new cells or they
    // would be skipped.
    _extentLo = glm::min(_extentLo, lo);
    _extentHi = glm::max(_extentHi, hi);
    AddToCells(collider, cells);
}

void SpatialGrid::Remove(Collider* collider, GridCells& cells) {
    if (!cells.filed) return;
    if (cells.large) {
        std::erase(_large, collider);
    } else {
        RemoveFromCells(collider, cells);
    }
    cells.filed = false;
}

void SpatialGrid::AddToCells(Collider* collider, const GridCells& cells) {
    for (int x = cells.lo.x; x <= cells.hi.x; ++x)
        for (int y = cells.lo.y; y <= cells.hi.y; ++y)
            for (int z = cells.lo.z; z <= cells.hi.z; ++z) _cells[Pack({x, y, z})].push_back(collider);
}

void SpatialGrid::RemoveFromCells(Collider* collider, const GridCells& cells) {
    for (int x = cells.lo.x; x <= cells.hi.x; ++x)
        for (int y = cells.lo.y; y <= cells.hi.y; ++y)
            for (int z = cells.lo.z; z <= cells.hi.z; ++z) {
                auto it = _cells.find(Pack({x, y, z}));
                if (it == _cells.end()) continue;
                auto& list = it->second;
                auto found = std::find(list.begin(), list.end(), collider);
                if (found != list.end()) {
                    *found = list.back();
                    list.pop_back();
                }
                // Emptied cells are dropped so the map stays as small as what is filed.
                if (list.empty()) _cells.erase(it);
            }
}

} // namespace engine

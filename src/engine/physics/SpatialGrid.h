// The broadphase: colliders filed by their world box in a hashed grid of cubic cells, so a query
// touches only the cells it covers. A collider is re-filed only when its cell range changes, and
// very large colliders sit in one list that every query sees.
#pragma once

#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;

// Where one collider is filed.
struct GridCells {
    glm::ivec3 lo{0};
    glm::ivec3 hi{-1};
    bool filed = false;
    bool large = false;
};

class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize);

    float CellSize() const { return _cellSize; }
    // Files the collider for its new world box (moves it between cells only when needed).
    void Place(Collider* collider, const Bounds& bounds, GridCells& cells);
    void Remove(Collider* collider, GridCells& cells);
    std::size_t CellCount() const { return _cells.size(); }

    // Calls visit(Collider*) for every collider filed in a cell the box touches; a collider that
    // spans several cells is seen once per cell, so callers de-duplicate.
    template <typename Visit>
    void Query(const Bounds& bounds, Visit&& visit) const {
        for (Collider* c : _large) visit(c);
        if (_cells.empty()) return;
        glm::ivec3 lo, hi;
        CellRange(bounds, lo, hi);
        lo = glm::max(lo, _extentLo);
        hi = glm::min(hi, _extentHi);
        if (glm::any(glm::greaterThan(lo, hi))) return;
        const glm::i64vec3 span = glm::i64vec3(hi - lo) + std::int64_t{1};
        if (span.x * span.y * span.z > static_cast<std::int64_t>(_cells.size())) {
            // A box wider than the filled part of the grid: walking the filled cells is cheaper.
            for (const auto& [key, list] : _cells) {
                if (Inside(Unpack(key), lo, hi))
                    for (Collider* c : list) visit(c);
            }
            return;
        }
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) {
                    auto it = _cells.find(Pack({x, y, z}));
                    if (it == _cells.end()) continue;
                    for (Collider* c : it->second) visit(c);
                }
    }

    // Walks the cells along the ray from origin (unit direction) up to maxDistance, nearest first,
    // calling visit(Collider*) for their colliders; keepGoing(t) is asked before each cell with the
    // distance at which the ray enters it, and the walk stops when it answers false.
    template <typename Visit, typename KeepGoing>
    void Traverse(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, Visit&& visit,
                  KeepGoing&& keepGoing) const {
        for (Collider* c : _large) visit(c);
        if (_cells.empty()) return;
        // Clip the ray to the filled part of the grid.
        const glm::vec3 boxLo = glm::vec3(_extentLo) * _cellSize, boxHi = glm::vec3(_extentHi + 1) * _cellSize;
        float t0 = 0.0f, t1 = maxDistance;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(direction[i]) < 1e-12f) {
                if (origin[i] < boxLo[i] || origin[i] > boxHi[i]) return;
                continue;
            }
            float a = (boxLo[i] - origin[i]) / direction[i], b = (boxHi[i] - origin[i]) / direction[i];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
        }
        if (t0 > t1) return;
        const glm::vec3 start = origin + direction * t0;
        glm::ivec3 cell = glm::clamp(CellOf(start), _extentLo, _extentHi);
        glm::ivec3 step;
        glm::vec3 tNext, tDelta;
        for (int i = 0; i < 3; ++i) {
            if (direction[i] > 0.0f) {
                step[i] = 1;
                tNext[i] = t0 + ((static_cast<float>(cell[i]) + 1.0f) * _cellSize - start[i]) / direction[i];
                tDelta[i] = _cellSize / direction[i];
            } else if (direction[i] < 0.0f) {
                step[i] = -1;
                tNext[i] = t0 + (static_cast<float>(cell[i]) * _cellSize - start[i]) / direction[i];
                tDelta[i] = -_cellSize / direction[i];
            } else {
                step[i] = 0;
                tNext[i] = INFINITY;
                tDelta[i] = INFINITY;
            }
        }
        float tCell = t0;
        while (tCell <= t1 && Inside(cell, _extentLo, _extentHi)) {
            if (!keepGoing(tCell)) return;
            auto it = _cells.find(Pack(cell));
            if (it != _cells.end())
                for (Collider* c : it->second) visit(c);
            int axis = 0;
            if (tNext[1] < tNext[axis]) axis = 1;
            if (tNext[2] < tNext[axis]) axis = 2;
            tCell = tNext[axis];
            tNext[axis] += tDelta[axis];
            cell[axis] += step[axis];
        }
    }

private:
    static constexpr int CELL_LIMIT = (1 << 20) - 1;
    // A collider covering more cells than this goes to the list every query sees.
    static constexpr std::int64_t LARGE_CELL_COUNT = 512;

    glm::ivec3 CellOf(const glm::vec3& p) const;
    void CellRange(const Bounds& bounds, glm::ivec3& lo, glm::ivec3& hi) const;
    static std::uint64_t Pack(const glm::ivec3& cell);
    static glm::ivec3 Unpack(std::uint64_t key);
    static bool Inside(const glm::ivec3& c, const glm::ivec3& lo, const glm::ivec3& hi) {
        return c.x >= lo.x && c.y >= lo.y && c.z >= lo.z && c.x <= hi.x && c.y <= hi.y && c.z <= hi.z;
    }
    void AddToCells(Collider* collider, const GridCells& cells);
    void RemoveFromCells(Collider* collider, const GridCells& cells);

    float _cellSize;
    std::unordered_map<std::uint64_t, std::vector<Collider*>> _cells;
    std::vector<Collider*> _large;
    // The cells ever filled (grows only), bounding queries and ray walks.
    glm::ivec3 _extentLo{CELL_LIMIT};
    glm::ivec3 _extentHi{-CELL_LIMIT};
};

} // namespace engine

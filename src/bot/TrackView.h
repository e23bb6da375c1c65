// What the autoplaying runner sees of the track ahead: the colliders in each lane, read through the
// physics world's overlap query and sorted into the few kinds a player tells apart by eye.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
class World;
} // namespace engine

namespace lanebound {

class TrackView {
public:
    enum class Kind {
        Solid,   // train body, barrier, moving train: running into it ends the run
        Stumble, // bush, signal, power box: a stumble
        Water,   // falling in ends the run unless something walkable lies over it
        Surface, // roof, bridge deck: walkable top
        Ramp,    // walkable slope from the ground at zMin to the top at zMax
        NoJump,  // subway, underpass
        NoTurn,  // one-way passage
        Coin,
        Pickup,
    };

    struct Item {
        Kind kind = Kind::Solid;
        float zMin = 0.0f, zMax = 0.0f;
        float yMin = 0.0f, yMax = 0.0f;
        float xMin = 0.0f, xMax = 0.0f;
        // Ramp: its walkable top face from the low end (z0, y0) to the high end (z1, y1). The
        // bounds are of the tilted slab and reach lower and further than the face a runner treads.
        float topZ0 = 0.0f, topY0 = 0.0f, topZ1 = 0.0f, topY1 = 0.0f;
        std::string name; // object name, for reports
        // The furthest zMax of this item and every one before it in its lane: a walk along z
        // that has passed it has passed them all.
        float reachSoFar = 0.0f;
    };

    static constexpr float LANE_SPACING = 20.0f;
    // A lane holds at most this many items, the nearest (the planner marks them in fixed masks);
    // a real view holds a few dozen.
    static constexpr std::size_t MAX_LANE_ITEMS = 256;

    // Reads everything between fromZ and toZ (world units) in the three lanes; an item is in a lane
    // when it reaches the lane centre widened by the runner's half width across the track.
    void Scan(engine::World& world, float fromZ, float toZ, float runnerHalfWidth);
    // The items touching lane 0..2, nearest first (an item may appear in two lanes).
    const std::vector<Item>& Lane(int lane) const { return _lanes[static_cast<std::size_t>(lane)]; }
    // The walkable items (roofs, decks, ramps) of lane 0..2, nearest first.
    const std::vector<Item>& Ground(int lane) const { return _ground[static_cast<std::size_t>(lane)]; }
    // Highest walkable height in the lane at z no higher than reach: ground 0, roofs, decks and
    // ramps. A body reaches what it can step or slope up onto; a roof beside it is out of reach.
    float GroundAt(int lane, float z, float reach) const {
        std::size_t from = 0;
        return GroundAt(lane, z, reach, from);
    }
    // The same for a walk that only goes forward: `cursor` (0 at the start of the walk) skips the
    // items the walk has passed.
    float GroundAt(int lane, float z, float reach, std::size_t& cursor) const;
    // The first item of `items` from `cursor` on that may reach z or beyond; moves the cursor there.
    static std::size_t SkipPassed(const std::vector<Item>& items, float z, std::size_t& cursor) {
        while (cursor < items.size() && items[cursor].reachSoFar < z) ++cursor;
        return cursor;
    }
    // Whether the lane holds water under z with no walkable deck over it.
    bool IsWaterAt(int lane, float z) const;
    int ItemCount() const;

    // Lane 0..2 of a world x (nearest lane centre).
    static int LaneOf(float worldX);
    static float LaneX(int lane) { return LANE_SPACING * static_cast<float>(lane - 1); }

private:
    // What a collider looks like to a player never changes: it is read once per collider.
    struct Classified {
        std::uint64_t instance = 0;
        std::optional<Kind> kind;
    };
    std::optional<Kind> Classify(const engine::Collider& collider);

    std::array<std::vector<Item>, 3> _lanes;
    std::array<std::vector<Item>, 3> _ground;
    std::unordered_map<const engine::Collider*, Classified> _kinds;
};

} // namespace lanebound

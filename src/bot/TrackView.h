// What the autoplaying runner sees of the track ahead: the colliders in each lane, read through the
// physics world's overlap query and sorted into the few kinds a player tells apart by eye.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {
class World;
}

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
    };

    static constexpr float LANE_SPACING = 20.0f;

    // Reads everything between fromZ and toZ (world units) in the three lanes; an item is in a lane
    // when it reaches the lane centre widened by the runner's half width across the track.
    void Scan(engine::World& world, float fromZ, float toZ, float runnerHalfWidth);
    // The items touching lane 0..2, nearest first (an item may appear in two lanes).
    const std::vector<Item>& Lane(int lane) const { return _lanes[static_cast<std::size_t>(lane)]; }
    // Highest walkable height in the lane at z no higher than reach: ground 0, roofs, decks and
    // ramps. A body reaches what it can step or slope up onto; a roof beside it is out of reach.
    float GroundAt(int lane, float z, float reach) const;
    // Whether the lane holds water under z with no walkable deck over it.
    bool IsWaterAt(int lane, float z) const;
    int ItemCount() const;

    // Lane 0..2 of a world x (nearest lane centre).
    static int LaneOf(float worldX);
    static float LaneX(int lane) { return LANE_SPACING * static_cast<float>(lane - 1); }

private:
    std::array<std::vector<Item>, 3> _lanes;
};

} // namespace lanebound

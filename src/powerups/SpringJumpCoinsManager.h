// The spring jump's coin rows: three coins side by side from the "Coin" pool at a point of the
// arc, handed back to the pool after the landing.
#pragma once

#include <vector>

namespace lanebound {

class SpawnObject;
class SpawnPool;

class SpringJumpCoinsManager {
public:
    // One coin per lane at track z, raised by height.
    void placeRow(float z, float height);
    // Deactivates every coin placed and returns them to the pool.
    void ReleaseCoins();
    const std::vector<SpawnObject*>& Coins() const { return objs; }

private:
    // Places the coin and remembers it.
    void MoveCoin(SpawnObject& coin);

    SpawnPool* pool = nullptr;
    std::vector<SpawnObject*> objs;
};

} // namespace lanebound

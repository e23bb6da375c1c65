// The player's runner as the game controller sees it: its restart, its z along the track, its
// speed model and its blob shadow.
#pragma once

#include "player/BasePlayer.h"

namespace engine {
class GameObject;
}

namespace lanebound {

class Speed;

class Character : public BasePlayer {
public:
    // The scene's runner, found on first use and cached.
    static Character* Instance();

    void Awake() override;
    // Restart also restarts the speed model's ramp, as every run begins at the minimum speed.
    void Restart() override;

    // Distance along the track (world z).
    float z() const;
    // The speed model on the runner's object (may be missing in a bare scene).
    Speed* speed() const { return _speed; }

    // The model's blob shadow; scene-set, may be missing.
    engine::GameObject* blobShadow = nullptr;

private:
    Speed* _speed = nullptr;
};

} // namespace lanebound

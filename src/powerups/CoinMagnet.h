// The coin magnet: while it runs, laid coins that come within its reach of the runner on the
// runner's own level are pulled in and collected. The helmet runs it bound to its own ride (no
// timer of its own). The reach is looked at each frame rather than through a trigger volume, so
// the track's own triggers never hear the magnet.
#pragma once

#include "powerups/CharacterAttachment.h"

#include "engine/scene/WeakRef.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace lanebound {

struct ActiveProp;
class Character;
class Coin;

class CoinMagnet : public CharacterAttachment {
public:
    // The scene's coin magnet, found on first use and cached.
    static CoinMagnet* Instance();

    // Catches the coins in reach while active and moves the coins being pulled; pulls go on after
    // the magnet ended, so no coin is left halfway.
    void Update() override;
    engine::Routine Begin() override;
    void Reset() override { _isPause = false; }

    bool IsActive() const { return isActive; }
    // Coins being pulled right now.
    std::size_t PullCount() const { return _pulls.size(); }
    // Coins at these heights share a level: y >= 70, 0 <= y < 70, y < 0.
    static bool SameLevel(float a, float b);

    // Units per second at the level's normal speed.
    float pullSpeed = 150.0f;
    std::string powerDownSound = "PowerDown";
    // Half width, and length ahead of the runner, of the box whose coins are pulled.
    float reachSide = 30.0f;
    float reachAhead = 60.0f;
    std::shared_ptr<ActiveProp> Powerup;
    bool isActive = false;
    bool withHelmet = false;

private:
    struct Pull {
        engine::WeakRef<Coin> coin;
        glm::vec3 from{0.0f};
        float elapsed = 0.0f;
        float duration = 0.0f;
    };

    void CatchCoinsInReach();
    void StartPull(Coin& coin);
    void SwitchOff(bool timeRanOut);
    glm::vec3 PullTarget() const;
    Character* Runner();

    engine::WeakRef<Character> _character;
    std::vector<Pull> _pulls;
};

} // namespace lanebound

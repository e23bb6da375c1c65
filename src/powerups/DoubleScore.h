// Double score: while it runs the score multiplier is doubled.
#pragma once

#include "powerups/CharacterAttachment.h"

#include <memory>
#include <string>

namespace lanebound {

struct ActiveProp;

class DoubleScore : public CharacterAttachment {
public:
    // The scene's double score, found on first use and cached.
    static DoubleScore* Instance();

    engine::Routine Begin() override;
    // Picked up again: the multiplier drops for the moment the restarted life sets it again.
    void Reset() override;

    // Played only when its time runs out.
    std::string powerDownSound = "PowerDown";
    // Remaining fraction of its duration, for display.
    float ratio = 0.0f;
    std::shared_ptr<ActiveProp> Powerup;

private:
    void After();
};

} // namespace lanebound

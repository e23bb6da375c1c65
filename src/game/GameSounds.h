// How the game's own code plays a one-shot sound. The presentation puts its sound manager in
// force with its component types; without one, the game's sounds are silent.
#pragma once

#include <string>

namespace lanebound {

class GameSounds {
public:
    virtual ~GameSounds() = default;

    // Plays the clip once at the given pitch (1 = as recorded).
    virtual void PlayClip(const std::string& /*clip*/, float /*pitch*/) {}

    // The sounds in force; the silent ones when none are set.
    static GameSounds& Current();
    // Not owned; nullptr goes back to silence.
    static void Set(GameSounds* sounds);
};

} // namespace lanebound

// How the game's own code plays sounds: one-shots by name, and the background loop (the run's
// music, its jingles, the flypack loop) it selects and starts or stops. The presentation puts its
// sound manager in force with its component types; without one, the game's sounds are silent.
#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace lanebound {

// The background loop to select; the sound manager maps each to one of its loops.
enum class LoopType {
    flypack = 0,
    magnet = 1,
    revive = 2,
    unlock = 3,
    endlessStart = 4,
    raceStart = 5,
    chestopen = 6,
    chestshow = 7,
    ingame = 8,
    race = 9,
    none = 10,
};

class GameSounds {
public:
    virtual ~GameSounds() = default;

    // Plays the clip once at the given pitch (1 = as recorded).
    virtual void PlayClip(const std::string& /*clip*/, float /*pitch*/) {}
    // Makes that loop the current one (none keeps the current one).
    virtual void SetLoopState(LoopType /*loop*/) {}
    // The clip of the named sound description, for a player of one's own; none when silent.
    virtual std::shared_ptr<const engine::AudioClip> Clip(const std::string& /*sound*/) { return nullptr; }
    // Plays (stop false) or stops (stop true) the current loop; nothing before any is selected.
    virtual void BackgroundSoundChange(bool /*stop*/) {}
    // The two at once, as every caller uses them.
    void Loop(LoopType loop, bool stop) {
        SetLoopState(loop);
        BackgroundSoundChange(stop);
    }

    // The sounds in force; the silent ones when none are set.
    static GameSounds& Current();
    // Not owned; nullptr goes back to silence.
    static void Set(GameSounds* sounds);
};

} // namespace lanebound

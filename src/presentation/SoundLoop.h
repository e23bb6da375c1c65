// A background sound the sound manager can make current: the run's music, a jingle that dips
// the music, or a power-up's loop. Exactly one is current at a time.
#pragma once

namespace lanebound {

class SoundManager;

class SoundLoop {
public:
    virtual ~SoundLoop() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Called once by the manager at its start, with the sound descriptions read: the loop takes
    // its clips (by name) and makes its own audio player.
    virtual void Attach(SoundManager& manager) = 0;
};

} // namespace lanebound

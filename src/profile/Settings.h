// Player options kept in the engine's stored settings. The sound option is read once per launch
// from "Option_Sound" (1 on, 0 off; on when missing) and drives the master audio volume.
#pragma once

namespace lanebound {

class Settings {
public:
    // The sound option; the first read loads it and sets the listener volume to match.
    static bool optionSound();
    // Stores the option under "Option_Sound" and sets the listener volume to match.
    static void SetOptionSound(bool on);
    // Sets the listener volume from the option (read first if need be): at launch.
    static void ApplyVolumeFromOption() { ApplyVolume(optionSound()); }

private:
    static void ApplyVolume(bool on);

    inline static bool _loaded = false;
    inline static bool _optionSound = true;
};

} // namespace lanebound

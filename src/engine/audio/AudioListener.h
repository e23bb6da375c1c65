// The ear of the scene (its position drives spatial roll-off) and the global listener volume
// and pause: volume 0 silences every source, pause holds every source where it is.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Master gain in [0, 1] applied to every voice; 0 mutes everything. Starts at 1.
    static float Volume() { return _volume; }
    // Out-of-range values are clamped; a value that is not a number is ignored.
    static void SetVolume(float volume);
    // While paused no source advances and the output is held.
    static bool Paused() { return _paused; }
    static void SetPaused(bool paused) { _paused = paused; }
    // Back to volume 1, not paused (a new audio system starts from here).
    static void ResetGlobals();

    void OnEnable() override;
    void OnDisable() override;

private:
    inline static float _volume = 1.0f;
    inline static bool _paused = false;
};

} // namespace engine

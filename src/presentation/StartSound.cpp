/*
 * Swaps the start jingle's clip between its endless and race tunes.
 */
#include "presentation/StartSound.h"

#include "engine/audio/AudioSource.h"

namespace lanebound {

void StartSound::SwitchClip(bool endless) {
    if (_source) _source->SetClip(ClipNamed(endless ? clip : raceSound));
}

} // namespace lanebound

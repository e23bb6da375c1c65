// The music player: one looping clip for the whole scene, clear at ingameMusicVolume in a run and
// low-pass muffled at menuMusicVolume in the menus (only after the first run: before it the
// menu keeps the run's sound). Jingles dip it out and back in (MusicFader); the flypack halves it.
#pragma once

#include "presentation/SoundLoop.h"

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioLowPassFilter;
class AudioSource;
} // namespace engine

namespace lanebound {

class IngameLoop : public engine::Component, public SoundLoop {
public:
    std::string endlessBgClip = "Music";
    std::string raceBgClip = "RaceMusic";
    float menuMusicVolume = 0.3f;
    // The in-run volume and the target of every fade-in; the flypack loop halves and doubles it.
    float ingameMusicVolume = 0.3f;
    // Seconds of the fade-out at the start of a dip.
    float fadeDownTime = 0.5f;
    bool hasPlayedIntro = false;
    // The volume last computed; UpdateBackgroundMusic puts it on the player.
    float musicVolume = 0.3f;

    void Attach(SoundManager& manager) override;
    // The endless clip (true) or the race clip; a playing player goes on with the new clip.
    void SwitchClip(bool endless);
    // In-run mode: clear, at ingameMusicVolume; every run after the first starts the music over.
    void Play() override;
    // Menu mode: muffled, at menuMusicVolume. Before the first run it does nothing.
    void Stop() override;
    // The dip: a smooth fade to silence over fadeDownTime, pauseTime of silence, a smooth fade
    // back up to ingameMusicVolume over fadeupTime. Started on the caller's component.
    engine::Routine MusicFader(float fadeupTime, float pauseTime);
    // The restore: eases from the current volume to ingameMusicVolume over fadeupTime.
    engine::Routine MusicFader(float fadeupTime);
    // The listener volume from the sound option (and its volume).
    static void SetGameSoundVolume();
    // The player's volume = musicVolume x the player's music volume setting.
    void UpdateBackgroundMusic();

    engine::AudioSource* backgroundMusic() const { return _music; }
    bool Filtered() const;

private:
    void SetVolume(float volume);

    engine::AudioSource* _music = nullptr;
    engine::AudioLowPassFilter* _filter = nullptr;
    std::shared_ptr<const engine::AudioClip> _endless;
    std::shared_ptr<const engine::AudioClip> _race;
};

} // namespace lanebound

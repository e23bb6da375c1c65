/*
 * Describes the presentation's components to the registry, so that scene data can name them and
 * fill in their members. Each builder ties a type name and its keys to member pointers: Ref for
 * links to other objects, Field for plain values, Custom for data that needs its own reader. The
 * jingles share one helper because their common members live in JingleLoop. The same call also
 * installs the piece dressing and the game's sound manager, so it has effects beyond the registry
 * it is given.
 */
#include "presentation/PresentationTypes.h"

#include "game/GameSounds.h"
#include "presentation/AvatarAnimations.h"
#include "presentation/AvatarEyeAnimation.h"
#include "presentation/CharacterAudio.h"
#include "presentation/CharacterCustomization.h"
#include "presentation/CharacterRendering.h"
#include "presentation/CharacterRenderingEffects.h"
#include "presentation/DynamicBgMusic.h"
#include "presentation/GuardLook.h"
#include "presentation/MenuAvatar.h"
#include "presentation/RacePlayerRendering.h"
#include "presentation/PieceLook.h"
#include "presentation/RunnerPoser.h"
#include "presentation/ChestOpenSound.h"
#include "presentation/ChestShowSound.h"
#include "presentation/FlybackLoop.h"
#include "presentation/IngameLoop.h"
#include "presentation/MagnetLoop.h"
#include "presentation/ReviveLoop.h"
#include "presentation/ScoreCounterSoundPlayer.h"
#include "presentation/SoundButton.h"
#include "presentation/SoundManager.h"
#include "presentation/StartSound.h"
#include "presentation/UnlockSound.h"
#include "presentation/WorldGround.h"

#include "engine/anim/Animation.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace lanebound {

namespace {
// A jingle's fields, the same for every kind.
template <typename J>
engine::TypeBuilder<J> RegisterJingle(engine::ComponentRegistry& registry, const char* name) {
    // J is the concrete jingle, so each kind gets its own entry in the registry although the
    // members come from the base class.
    engine::TypeBuilder<J> type(registry, name);
    // Naming an inherited member gives a pointer typed on JingleLoop, not on J. The casts convert
    // it to a pointer to a member of J, so the builder for J sees J's own type. A new shared
    // setting needs the same cast here and then reaches all the jingle kinds.
    type.Field("clip", static_cast<std::string J::*>(&JingleLoop::clip))
        .Field("volume", static_cast<float J::*>(&JingleLoop::volume))
        .Field("pauseTime", static_cast<float J::*>(&JingleLoop::pauseTime))
        .Field("fadeUpTime", static_cast<float J::*>(&JingleLoop::fadeUpTime));
    // Handed back so the caller can chain further fields that only its kind has.
    return type;
}
} // namespace

void RegisterPresentationTypes(engine::ComponentRegistry& registry) {
    // From now on the track builder dresses its pieces with this folder's look, and the game's
    // sounds play through its sound manager.
    PieceDressing::Set(&PieceLook::Shared());
    // Sounds asked for through GameSounds need this in place, so registration has to come before
    // the first of them.
    GameSounds::Set(&SoundManager::ForGame());
    // This type and the next are registered by name alone, with no keys. RacePlayerRendering, for
    // one, looks up its body and animation player itself in Start.
    engine::TypeBuilder<CharacterRendering>(registry, "CharacterRendering");
    engine::TypeBuilder<RacePlayerRendering>(registry, "RacePlayerRendering");
    // The key is a string apart from the member's name, and the two can differ: "zOffset" and
    // "showStars" fill _zOffset and _showStars. Renaming a member therefore leaves scene data
    // valid as long as the string stays.
    engine::TypeBuilder<CharacterRenderingEffects>(registry, "CharacterRenderingEffects")
        .Ref("stars", &CharacterRenderingEffects::stars)
        .Field("starsTurnRate", &CharacterRenderingEffects::starsTurnRate)
        .Ref("speedup", &CharacterRenderingEffects::speedup)
        .Ref("sprint", &CharacterRenderingEffects::sprint)
        .Ref("flypack", &CharacterRenderingEffects::flypack)
        .Ref("snow", &CharacterRenderingEffects::snow, "ParticleSystem")
        .Field("showSnow", &CharacterRenderingEffects::showSnow)
        .Field("zOffset", &CharacterRenderingEffects::_zOffset)
        .Field("showStars", &CharacterRenderingEffects::_showStars)
        .Field("flameFadeTime", &CharacterRenderingEffects::flameFadeTime)
        .Ref("crashBurst", &CharacterRenderingEffects::crashBurst, "ParticleSystem");
    // Only the values that MenuAvatar::Place needs for standing the figure up are data; the look,
    // point and height arrive through Show. Place divides by figureHeight, so data must not set it
    // to zero.
    engine::TypeBuilder<MenuAvatar>(registry, "MenuAvatar")
        .Field("distance", &MenuAvatar::distance)
        .Field("figureHeight", &MenuAvatar::figureHeight)
        .Field("turn", &MenuAvatar::turn);
    // The keys follow the members' spelling, capitals included, so "Target" and "startClip" stand
    // side by side.
    engine::TypeBuilder<AvatarAnimations>(registry, "AvatarAnimations")
        .Ref("Target", &AvatarAnimations::Target)
        .Field("PlayIdleAnimations", &AvatarAnimations::PlayIdleAnimations)
        .Field("Breath", &AvatarAnimations::Breath)
        .Field("startClip", &AvatarAnimations::startClip)
        .Field("Idles", &AvatarAnimations::Idles)
        .Field("IdlesPopup", &AvatarAnimations::IdlesPopup)
        .Field("UnlockPopup", &AvatarAnimations::UnlockPopup)
        .Field("unlockTurnRate", &AvatarAnimations::unlockTurnRate);
    engine::TypeBuilder<AvatarEyeAnimation>(registry, "AvatarEyeAnimation")
        .Field("closedEyesName", &AvatarEyeAnimation::closedEyesName)
        .Field("blinkTime", &AvatarEyeAnimation::blinkTime)
        .Field("blinkWaitTimeMax", &AvatarEyeAnimation::blinkWaitTimeMax)
        .Field("blinkWaitTimeMin", &AvatarEyeAnimation::blinkWaitTimeMin);
    engine::TypeBuilder<CharacterCustomization>(registry, "CharacterCustomization")
        .Field("fallbackModel", &CharacterCustomization::fallbackModel);
    engine::TypeBuilder<WorldGround>(registry, "WorldGround")
        .Field("height", &WorldGround::height)
        .Field("tileSize", &WorldGround::tileSize)
        .Field("reach", &WorldGround::reach)
        .Field("material", &WorldGround::material);
    // Dodges have a key for each side and stumbles have three, so one of these sounds can be
    // changed in data without touching the others.
    engine::TypeBuilder<CharacterAudio>(registry, "CharacterAudio")
        .Field("JumpSound", &CharacterAudio::JumpSound)
        .Field("RollSound", &CharacterAudio::RollSound)
        .Field("LandingSound", &CharacterAudio::LandingSound)
        .Field("DodgeLeft", &CharacterAudio::DodgeLeft)
        .Field("DodgeRight", &CharacterAudio::DodgeRight)
        .Field("StumbleSound", &CharacterAudio::StumbleSound)
        .Field("StumbleBushSound", &CharacterAudio::StumbleBushSound)
        .Field("StumbleSideSound", &CharacterAudio::StumbleSideSound)
        .Field("DieSound", &CharacterAudio::DieSound)
        .Field("PowerupSound", &CharacterAudio::PowerupSound)
        .Field("PowerdownSound", &CharacterAudio::PowerdownSound)
        .Field("TurboHeadstartSound", &CharacterAudio::TurboHeadstartSound);
    // Registered as a component like the rest, apart from the instance that ForGame supplies
    // above.
    engine::TypeBuilder<SoundManager>(registry, "SoundManager")
        .Field("initialCapacity", &SoundManager::initialCapacity)
        .Field("folder", &SoundManager::folder);
    engine::TypeBuilder<IngameLoop>(registry, "IngameLoop")
        .Field("endlessBgClip", &IngameLoop::endlessBgClip)
        .Field("raceBgClip", &IngameLoop::raceBgClip)
        .Field("menuMusicVolume", &IngameLoop::menuMusicVolume)
        .Field("ingameMusicVolume", &IngameLoop::ingameMusicVolume)
        .Field("fadeDownTime", &IngameLoop::fadeDownTime);
    // The type says Flyback while two of its keys say flypack; both spellings are part of the
    // data's vocabulary and have to be kept as they are.
    engine::TypeBuilder<FlybackLoop>(registry, "FlybackLoop")
        .Field("flypackLoop", &FlybackLoop::flypackLoop)
        .Field("flypackVolume", &FlybackLoop::flypackVolume)
        .Field("pauseTime", &FlybackLoop::pauseTime)
        .Field("fadeUpTime", &FlybackLoop::fadeUpTime);
    // MagnetLoop::Attach reads the clip name and volume once, when it makes the source, so values
    // set later do not reach it. The two pitches are read at every Play.
    engine::TypeBuilder<MagnetLoop>(registry, "MagnetLoop")
        .Field("magnetLoop", &MagnetLoop::magnetLoop)
        .Field("magnetVolume", &MagnetLoop::magnetVolume)
        .Field("magnetMinPitch", &MagnetLoop::magnetMinPitch)
        .Field("magnetMaxPitch", &MagnetLoop::magnetMaxPitch);
    // Both entries are links to other objects; the button has no plain values to set.
    engine::TypeBuilder<SoundButton>(registry, "SoundButton").Ref("on", &SoundButton::on).Ref("off", &SoundButton::off);
    // Fade time, playing time, pause time and playing volume each come as a minimum and a maximum
    // under separate keys, so tuning one range means looking at two entries.
    engine::TypeBuilder<DynamicBgMusic>(registry, "DynamicBgMusic")
        .Field("audioClips", &DynamicBgMusic::audioClips)
        .Field("masterClip", &DynamicBgMusic::masterClip)
        .Field("minFadeTime", &DynamicBgMusic::minFadeTime)
        .Field("maxFadeTime", &DynamicBgMusic::maxFadeTime)
        .Field("minPlayingTime", &DynamicBgMusic::minPlayingTime)
        .Field("maxPlayingTime", &DynamicBgMusic::maxPlayingTime)
        .Field("minPauseTime", &DynamicBgMusic::minPauseTime)
        .Field("maxPauseTime", &DynamicBgMusic::maxPauseTime)
        .Field("minPlayingVolume", &DynamicBgMusic::minPlayingVolume)
        .Field("maxPlayingVolume", &DynamicBgMusic::maxPlayingVolume)
        .Field("masterSourceVolume", &DynamicBgMusic::masterSourceVolume)
        .Field("layerCount", &DynamicBgMusic::layerCount);
    engine::TypeBuilder<ScoreCounterSoundPlayer>(registry, "ScoreCounterSoundPlayer")
        .Field("scoreSound", &ScoreCounterSoundPlayer::scoreSound)
        .Field("volume", &ScoreCounterSoundPlayer::volume)
        .Field("stepDelay", &ScoreCounterSoundPlayer::stepDelay);
    // Chains onto the builder the helper returns, which gives this jingle five keys: the four
    // shared ones and "raceSound".
    RegisterJingle<StartSound>(registry, "StartSound").Field("raceSound", &StartSound::raceSound);
    // From here to ChestShowSound the returned builder is dropped, as these kinds add nothing to
    // the shared fields. Their differing defaults come from the constructors: ReviveLoop, for
    // example, passes "ReviveJingle", 1 and 2 to JingleLoop.
    RegisterJingle<ReviveLoop>(registry, "ReviveLoop");
    RegisterJingle<UnlockSound>(registry, "UnlockSound");
    RegisterJingle<ChestOpenSound>(registry, "ChestOpenSound");
    RegisterJingle<ChestShowSound>(registry, "ChestShowSound");
    // The links name the parts of the guard to work on, and the fields hold a sound, a clip and
    // the numbers that tune the look.
    engine::TypeBuilder<GuardLook>(registry, "GuardLook")
        .Field("loopSound", &GuardLook::loopSound)
        .Ref("animation", &GuardLook::animation)
        .Ref("dogBody", &GuardLook::dogBody)
        .Ref("dogTail", &GuardLook::dogTail)
        .Field("runClip", &GuardLook::runClip)
        .Field("trotHeight", &GuardLook::trotHeight)
        .Field("tailWag", &GuardLook::tailWag)
        .Field("stridesPerRun", &GuardLook::stridesPerRun);
    // Both links may be left out of the data: RunnerPoser::Start then searches for the animation
    // player and the body under the model.
    engine::TypeBuilder<RunnerPoser>(registry, "RunnerPoser")
        .Ref("animation", &RunnerPoser::animation)
        .Ref("body", &RunnerPoser::body)
        .Field("pivot", &RunnerPoser::pivot)
        .Custom("poses", [](RunnerPoser& poser, const nlohmann::json& j, std::string& error) {
            // The table is a map of structs keyed by clip name, which a single member pointer
            // cannot describe field by field. ReadPoses parses it straight into the component and
            // returns false with the reason in error.
            return RunnerPoser::ReadPoses(j, poser.poses, error);
        });
}

} // namespace lanebound

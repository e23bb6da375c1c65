#include "presentation/PresentationTypes.h"

#include "game/GameSounds.h"
#include "presentation/CharacterAudio.h"
#include "presentation/CharacterRendering.h"
#include "presentation/GuardLook.h"
#include "presentation/PieceLook.h"
#include "presentation/RunnerPoser.h"
#include "presentation/SoundManager.h"
#include "presentation/WorldGround.h"

#include "engine/anim/Animation.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace lanebound {

void RegisterPresentationTypes(engine::ComponentRegistry& registry) {
    // From now on the track builder dresses its pieces with this folder's look, and the game's
    // sounds play through its sound manager.
    PieceDressing::Set(&PieceLook::Shared());
    GameSounds::Set(&SoundManager::ForGame());
    engine::TypeBuilder<CharacterRendering>(registry, "CharacterRendering");
    engine::TypeBuilder<WorldGround>(registry, "WorldGround")
        .Field("height", &WorldGround::height)
        .Field("tileSize", &WorldGround::tileSize)
        .Field("reach", &WorldGround::reach)
        .Field("material", &WorldGround::material);
    engine::TypeBuilder<CharacterAudio>(registry, "CharacterAudio")
        .Field("JumpSound", &CharacterAudio::JumpSound)
        .Field("RollSound", &CharacterAudio::RollSound)
        .Field("LandingSound", &CharacterAudio::LandingSound)
        .Field("DodgeLeft", &CharacterAudio::DodgeLeft)
        .Field("DodgeRight", &CharacterAudio::DodgeRight)
        .Field("StumbleSound", &CharacterAudio::StumbleSound)
        .Field("StumbleBushSound", &CharacterAudio::StumbleBushSound)
        .Field("StumbleSideSound", &CharacterAudio::StumbleSideSound)
        .Field("DieSound", &CharacterAudio::DieSound);
    engine::TypeBuilder<SoundManager>(registry, "SoundManager")
        .Field("initialCapacity", &SoundManager::initialCapacity)
        .Field("folder", &SoundManager::folder)
        .Field("musicClip", &SoundManager::musicClip)
        .Field("menuMusicVolume", &SoundManager::menuMusicVolume)
        .Field("ingameMusicVolume", &SoundManager::ingameMusicVolume);
    engine::TypeBuilder<GuardLook>(registry, "GuardLook")
        .Field("loopSound", &GuardLook::loopSound)
        .Ref("animation", &GuardLook::animation)
        .Ref("dogBody", &GuardLook::dogBody)
        .Ref("dogTail", &GuardLook::dogTail)
        .Field("runClip", &GuardLook::runClip)
        .Field("trotHeight", &GuardLook::trotHeight)
        .Field("tailWag", &GuardLook::tailWag)
        .Field("stridesPerRun", &GuardLook::stridesPerRun);
    engine::TypeBuilder<RunnerPoser>(registry, "RunnerPoser")
        .Ref("animation", &RunnerPoser::animation)
        .Ref("body", &RunnerPoser::body)
        .Field("pivot", &RunnerPoser::pivot)
        .Custom("poses", [](RunnerPoser& poser, const nlohmann::json& j, std::string& error) {
            return RunnerPoser::ReadPoses(j, poser.poses, error);
        });
}

} // namespace lanebound

#include "presentation/PresentationTypes.h"

#include "presentation/CharacterRendering.h"
#include "presentation/RunnerPoser.h"

#include "engine/anim/Animation.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace lanebound {

void RegisterPresentationTypes(engine::ComponentRegistry& registry) {
    engine::TypeBuilder<CharacterRendering>(registry, "CharacterRendering");
    engine::TypeBuilder<RunnerPoser>(registry, "RunnerPoser")
        .Ref("animation", &RunnerPoser::animation)
        .Ref("body", &RunnerPoser::body)
        .Field("pivot", &RunnerPoser::pivot)
        .Custom("poses", [](RunnerPoser& poser, const nlohmann::json& j, std::string& error) {
            return RunnerPoser::ReadPoses(j, poser.poses, error);
        });
}

} // namespace lanebound

/*
 * Turns the player's runner template into an opponent template by editing its JSON, then makes
 * bodies from it for a course. SetUp clears the manager's previous opponents, passes it the
 * course, asks for two recorded races and hands over the body of each under the next free id.
 * Spawn rebuilds the template text on each call and returns null when no body can be made, which
 * SetUp skips.
 */
#include "game/RaceOpponents.h"

#include "game/RaceCourses.h"
#include "game/RaceManager.h"
#include "game/RacePlayer.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <memory>

namespace lanebound {

namespace {

constexpr const char* RUNNER_TEMPLATE = "Templates/Runner";
constexpr const char* RUNNER_COMPONENT = "Character";
// The player's runner fields a body has no use for.
const char* const RUNNER_ONLY_FIELDS[] = {"blobShadow", "backRunInterval", "backRunStartTime", "backRunSameLaneTime",
                                          "stumbleDecayTime"};
constexpr glm::vec3 PARKED{0.0f, -1000.0f, 0.0f};
// Shirt colours of opponent 1 and 2, also their markers on the position bar.
constexpr std::array<glm::vec3, 2> COLOURS{glm::vec3(0.91f, 0.34f, 0.29f), glm::vec3(0.23f, 0.44f, 0.85f)};

// The runner template with the opponent's body in place of the player's runner; empty when the
// runner template has no runner to replace.
std::string OpponentTemplateText() {
    const std::optional<std::string> text = engine::Resources::LoadText(RUNNER_TEMPLATE);
    if (!text) return {};
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
    // tests.
    nlohmann::json runner = nlohmann::json::parse(*text, nullptr, false);
    if (runner.is_discarded() || !runner.contains("components")) return {};
    nlohmann::json components = nlohmann::json::array();
    bool replaced = false;
    // The component is a copy, so the edits below reach the template only through the new array.
    for (nlohmann::json component : runner["components"]) {
        const std::string type = component.value("type", std::string());
        if (type == RUNNER_COMPONENT) {
            component["type"] = "RacePlayer";
            // Erasing a name that the fields do not hold does nothing, so the template need not
            // have all of them.
            for (const char* field : RUNNER_ONLY_FIELDS) component["fields"].erase(field);
            replaced = true;
            components.push_back(component);
            continue;
        }
        const auto& dropped = RaceOpponents::PlayerOnlyComponents();
        if (std::find(dropped.begin(), dropped.end(), type) == dropped.end()) components.push_back(component);
    }
    if (!replaced) return {};
    // Stands in for CharacterRendering, which PlayerOnlyComponents drops.
    components.push_back({{"type", "RacePlayerRendering"}});
    runner["components"] = components;
    runner["name"] = "RaceOpponent";
    return runner.dump();
}

} // namespace

const std::vector<std::string>& RaceOpponents::PlayerOnlyComponents() {
    static const std::vector<std::string> names{"CharacterStats", "CharacterRendering", "CharacterAudio", "PickupParticles"};
    return names;
}

RacePlayer* RaceOpponents::Spawn(engine::World& world, const InputRecord& record, int slot) {
    engine::SceneLoader& loader = world.Get<engine::SceneLoader>();
    // Made afresh from the runner's template each time, so it follows the runner's looks.
    const std::string text = OpponentTemplateText();
    if (text.empty() || !loader.Templates().Add(TEMPLATE, text, RUNNER_TEMPLATE)) {
        engine::Log::Error(std::string(RUNNER_TEMPLATE) + ": no race opponent can be made from it (no \"" +
                           RUNNER_COMPONENT + "\" component)");
        return nullptr;
    }
    engine::GameObject* object = loader.Instantiate(TEMPLATE, nullptr, PARKED, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    RacePlayer* body = object ? object->GetComponent<RacePlayer>() : nullptr;
    if (!body) return nullptr;
    object->SetName("RaceOpponent" + std::to_string(slot + 1));
    body->displayName = record.runner.empty() ? "Runner " + std::to_string(slot + 1) : record.runner;
    // The modulo keeps the index in range: a slot 2 would get the first colour again.
    body->colour = COLOURS[static_cast<std::size_t>(slot) % COLOURS.size()];
    // The body gets its own copy, so the caller's record may go away after the call.
    body->SetRecord(std::make_shared<InputRecord>(record));
    body->Initialize();
    return body;
}

int RaceOpponents::SetUp(engine::World& world, RaceManager& manager, const RaceCourse& course) {
    // Clearing comes before anything is set, so what it removes belongs to the previous set-up and
    // not to this one.
    manager.ClearOtherCharacter();
    manager.SetCourse(course);
    int id = 0;
    for (const InputRecord& record : RaceCourses::PickOpponents(course.id, 2)) {
        RacePlayer* body = Spawn(world, record, id);
        if (!body) continue;
        manager.SetOtherCharacter(body, {body->Record() ? std::make_shared<InputRecord>(*body->Record()) : nullptr}, id);
        // Counts bodies, not records: if the first of two records yields no body, the second is
        // spawned as slot 0 and the result is 1.
        ++id;
    }
    return id;
}

} // namespace lanebound

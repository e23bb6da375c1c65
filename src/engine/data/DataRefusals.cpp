// The world's record of data that cannot make a game.
#include "engine/data/DataRefusals.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <sstream>

namespace engine {

// Logs before looking for a world, so a problem found without one is still reported though not
// recorded. The service is added on the first refusal, so a world may have none.
void DataRefusals::Refuse(const std::string& file, const std::string& problem) {
    const std::string text = file + ": " + problem;
    Log::Error(text);
    World* world = World::Current();
    if (!world) return;
    DataRefusals* refusals = world->FindService<DataRefusals>();
    if (!refusals) refusals = &world->AddService<DataRefusals>();
    refusals->_problems.push_back(text);
}

std::string DataRefusals::Where(const GameObject& object) {
    const std::string scene = object.scene() ? object.scene()->Name() : std::string("the scene");
    return scene + ", object " + object.Name();
}

bool DataRefusals::CheckRange(const GameObject& object, const std::string& field, float value, float low, float high) {
    // Both limits are accepted. NaN already fails the comparisons; the finite test also turns away
    // an infinite value when a limit is itself infinite.
    if (std::isfinite(value) && value >= low && value <= high) return true;
    std::ostringstream text;
    text << field << " is " << value << "; it must lie in " << low << " to " << high;
    Refuse(Where(object), text.str());
    return false;
}

void DataRefusals::Warn(const std::string& file, const std::string& problem) { Log::Warning(file + ": " + problem); }

// The result is a reference, so a static empty list serves when there is no world or nothing has
// been refused yet.
const std::vector<std::string>& DataRefusals::Current() {
    static const std::vector<std::string> none;
    const World* world = World::Current();
    const DataRefusals* refusals = world ? world->FindService<DataRefusals>() : nullptr;
    return refusals ? refusals->_problems : none;
}

} // namespace engine

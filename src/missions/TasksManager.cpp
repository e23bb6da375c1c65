#include "missions/TasksManager.h"

namespace lanebound {

TasksManager& TasksManager::Instance() {
    static TasksManager manager;
    return manager;
}

} // namespace lanebound

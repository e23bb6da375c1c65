/*
 * Holds one unowned pointer to the link in force and answers with a shared neutral object while
 * that pointer is null.
 */
#include "powerups/PowerupGameLink.h"

namespace lanebound {

namespace {
PowerupGameLink* installed = nullptr;
}

PowerupGameLink& PowerupGameLink::Current() {
    static PowerupGameLink neutral;
    return installed ? *installed : neutral;
}

void PowerupGameLink::Install(PowerupGameLink* link) { installed = link; }

void PowerupGameLink::Uninstall(PowerupGameLink* link) {
    if (installed == link) installed = nullptr;
}

} // namespace lanebound

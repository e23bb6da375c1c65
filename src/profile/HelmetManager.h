// Helmet questions answered from the catalogue and the profile: which helmets show, which are
// owned, which one is worn.
#pragma once

#include "profile/Helmets.h"

namespace lanebound {

class HelmetManager {
public:
    static HelmetManager& Instance();

    // True unless the helmet is hidden until unlocked.
    bool isHelmActive(Helmets::HelmType type) const;
    // Always-unlocked and free helmets, and those the profile records as unlocked.
    bool isHelmetUnlocked(Helmets::HelmType type) const;
    // The profile's worn helmet.
    Helmets::HelmType CurrentlyEquippedHelmet() const;
    // Wears an owned helmet (saved at the next save moment); false when it is not owned.
    bool EquipHelmet(Helmets::HelmType type);
};

} // namespace lanebound

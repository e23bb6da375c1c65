/*
 * Answers helmet questions by combining the static catalogue with the saved profile, and holds no
 * state of its own. The catalogue's unlock rule is consulted first, and the profile decides the
 * rest.
 */
#include "profile/HelmetManager.h"

#include "profile/GameDataInfo.h"

namespace lanebound {

HelmetManager& HelmetManager::Instance() {
    static HelmetManager manager;
    return manager;
}

bool HelmetManager::isHelmActive(Helmets::HelmType type) const {
    const Helmets::Helm* helm = Helmets::Find(type);
    // A type without a catalogue record is not active either.
    return helm && helm->unlockType != Helmets::UnlockType::hiddenUntillUnlocked;
}

bool HelmetManager::isHelmetUnlocked(Helmets::HelmType type) const {
    const Helmets::Helm* helm = Helmets::Find(type);
    if (helm && (helm->unlockType == Helmets::UnlockType::alwaysUnlocked || helm->unlockType == Helmets::UnlockType::free)) {
        return true;
    }
    // Also reached for types the catalogue lacks.
    return GameDataInfo::Instance().IsHelmetUnlocked(type);
}

Helmets::HelmType HelmetManager::CurrentlyEquippedHelmet() const { return GameDataInfo::Instance().currentHelmet(); }

bool HelmetManager::EquipHelmet(Helmets::HelmType type) {
    if (!isHelmetUnlocked(type)) return false;
    GameDataInfo::Instance().SetCurrentHelmet(type);
    return true;
}

} // namespace lanebound

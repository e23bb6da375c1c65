// The track's view of the player's profile: the double-coins and tutorial flags, keys and silver
// chests. Every call goes to the profile in force, so a replaced profile is followed at once.
#pragma once

#include "track/TrackLinks.h"

namespace lanebound {

class ProfileTrackLink : public TrackProfileLink {
public:
    bool DoubleCoins() const override;
    bool TutorialCompleted() const override;
    // Marks the tutorial done (stored at the profile's next save).
    void SetTutorialCompleted() override;
    void AddKeys(int amount) override;
    // One more silver chest in stock, kept within the container's limit by the profile.
    void AddSilverChest() override;
    int SilverChestCount() const override;
    int SilverChestContainerCount() const override;
};

} // namespace lanebound

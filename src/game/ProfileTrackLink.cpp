// The track's profile reads and writes, each forwarded to GameDataInfo's own operation so its
// ranges, dirty mark and events hold for pickups too.
#include "game/ProfileTrackLink.h"

#include "profile/GameDataInfo.h"

namespace lanebound {

bool ProfileTrackLink::DoubleCoins() const { return GameDataInfo::Instance().DoubleCoins.Get(); }

bool ProfileTrackLink::TutorialCompleted() const { return GameDataInfo::Instance().tutorialCompleted(); }

void ProfileTrackLink::SetTutorialCompleted() { GameDataInfo::Instance().SetTutorialCompleted(true); }

void ProfileTrackLink::AddKeys(int amount) { GameDataInfo::Instance().AddKeys(amount); }

void ProfileTrackLink::AddSilverChest() { GameDataInfo::Instance().IncreaseUpgradeAmount(PropType::sliverChest, 1); }

int ProfileTrackLink::SilverChestCount() const { return GameDataInfo::Instance().GetUpgradeAmount(PropType::sliverChest); }

int ProfileTrackLink::SilverChestContainerCount() const { return GameDataInfo::Instance().SliverChestContainerCount(); }

} // namespace lanebound

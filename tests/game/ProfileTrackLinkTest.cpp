// The track's view of the profile: the tutorial flag survives a save and a reload, keys and silver
// chests go through the profile's own rules, and a replaced profile is followed at once.
#include "profile/ProfileTestSupport.h"

#include "game/ProfileTrackLink.h"

namespace profile_test {
namespace {

class ProfileTrackLinkTest : public ProfileTest {
protected:
    ProfileTrackLinkTest() { GameDataInfo::UseFolder(folder()); }
    ~ProfileTrackLinkTest() override { GameDataInfo::ReplaceWithFresh(); }

    ProfileTrackLink link;
};

TEST_F(ProfileTrackLinkTest, TheTutorialFlagIsStoredAndReadBack) {
    EXPECT_FALSE(link.TutorialCompleted()) << "a new player starts with the tutorial";
    link.SetTutorialCompleted();
    EXPECT_TRUE(GameDataInfo::Instance().dirty());
    ASSERT_TRUE(GameDataInfo::Instance().Save());
    GameDataInfo::UseFolder(folder());
    EXPECT_TRUE(link.TutorialCompleted());
}

TEST_F(ProfileTrackLinkTest, KeysAndSilverChestsFollowTheProfileRules) {
    GameDataInfo& profile = GameDataInfo::Instance();
    const int keys = profile.amountOfKeys();
    link.AddKeys(1);
    EXPECT_EQ(profile.amountOfKeys(), keys + 1);
    const int container = link.SilverChestContainerCount();
    EXPECT_EQ(container, profile.SliverChestContainerCount());
    for (int i = 0; i < container + 3; ++i) link.AddSilverChest();
    EXPECT_EQ(link.SilverChestCount(), container + 1) << "the stock never passes the container by more than one";
}

TEST_F(ProfileTrackLinkTest, DoubleCoinsFollowsTheProfileInForce) {
    GameDataInfo::Instance().DoubleCoins = true;
    EXPECT_TRUE(link.DoubleCoins());
    GameDataInfo::ReplaceWithFresh();
    EXPECT_FALSE(link.DoubleCoins());
}

} // namespace
} // namespace profile_test

// The randomisers' choices: environment variants, environment-dressed details, uniform picks and
// lane offsets.
#include "TrackFixture.h"

#include "track/RandomizerHold.h"
#include "track/RandomizerOne.h"
#include "track/RandomizerSelector.h"
#include "track/SelectorOffset.h"

using namespace lanebound;
using track_testing::TrackFixture;

class Randomizers : public TrackFixture {
protected:
    // Makes a parent with n children and adds the randomiser to the parent. The children are
    // appended in creation order, so an index in the list is also the number in the child's name.
    // The randomiser is not told about them: each test fills in its fields as needed.
    template <typename R>
    R& WithChildren(int n, std::vector<engine::GameObject*>& children) {
        engine::GameObject& o = world().CreateGameObject("r");
        for (int i = 0; i < n; ++i) children.push_back(&world().CreateGameObject("c" + std::to_string(i), &o.transform()));
        return o.AddComponent<R>();
    }
};

TEST_F(Randomizers, ATrainEnvironmentKeepsTheFirstOfFourVariants) {
    TrackPiece& piece = MakePiece("piece");
    EnvironmentSet::Initialize();
    EnvironmentSet::curIndex = 4;
    EnvironmentSet::nextIndex = 4;
    EnvironmentSet::startIndex = 5; // slot 10 holds 4: environment 0 with trains
    std::vector<engine::GameObject*> children;
    auto& hold = WithChildren<RandomizerHold>(4, children);
    hold.children = children;
    hold.tp = &piece;
    std::vector<engine::GameObject*> kept;
    hold.PerformRandomizer(kept);
    // Exactly one of the four variants survives, and the last one is checked to be switched off.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], children[0]);
    EXPECT_FALSE(children[3]->ActiveSelf());
    // The hold leaves the number of its choice on the piece, which is where a selector on the same
    // piece looks for it, as the next test shows.
    EXPECT_EQ(piece.RandomizeHoldExcuseNumber(), 0);
}

TEST_F(Randomizers, ASelectorBeforeItsPieceDecidedShowsTheEnvironmentBeingEntered) {
    TrackPiece& piece = MakePiece("piece");
    EnvironmentSet::curIndex = 1;
    EnvironmentSet::nextIndex = 2;
    std::vector<engine::GameObject*> children;
    auto& selector = WithChildren<RandomizerSelector>(4, children);
    selector.selected = children;
    selector.tp = &piece;
    std::vector<engine::GameObject*> kept;
    selector.PerformRandomizer(kept);
    // The piece has no choice yet, so nextIndex 2 decides and child 2 is kept, not child 1 of the
    // current environment.
    EXPECT_EQ(kept, std::vector<engine::GameObject*>{children[2]});
    // With a number set on the piece, that number decides: child 1 is kept although nextIndex is
    // still 2.
    piece.SetRandomizeHoldExcuseNumber(1);
    kept.clear();
    selector.PerformRandomizer(kept);
    EXPECT_EQ(kept, std::vector<engine::GameObject*>{children[1]});
}

TEST_F(Randomizers, OneChildIsAlwaysKeptAndOffsetsStayOnAllowedLanes) {
    std::vector<engine::GameObject*> children;
    auto& one = WithChildren<RandomizerOne>(1, children);
    // The pick is random, so it is repeated; with a single child every draw must give the same
    // result.
    for (int i = 0; i < 10; ++i) {
        std::vector<engine::GameObject*> kept;
        one.PerformRandomizer(kept);
        EXPECT_EQ(kept, children);
    }
    engine::GameObject& o = world().CreateGameObject("coins");
    o.transform().SetLocalPosition({7.0f, 1.0f, 2.0f});
    auto& offset = o.AddComponent<SelectorOffset>();
    // With no lane allowed the object must stay where it is, even at x 7, which is none of the
    // lane positions.
    offset.left = offset.mid = offset.right = false;
    offset.ChooseRandomOffset();
    EXPECT_EQ(o.transform().LocalPosition(), glm::vec3(7.0f, 1.0f, 2.0f));
    // With one lane allowed the random choice is certain: x becomes 20, replacing the old 7 rather
    // than adding to it, while y and z are kept.
    offset.right = true;
    offset.ChooseRandomOffset();
    EXPECT_EQ(o.transform().LocalPosition(), glm::vec3(20.0f, 1.0f, 2.0f));
}

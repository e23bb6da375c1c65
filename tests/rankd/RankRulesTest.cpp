// What the server accepts as nicknames, numbers and user-info records.
#include "rankd/RankRules.h"

#include <gtest/gtest.h>

namespace rankd {
namespace {

TEST(RankRulesTest, Nicknames) {
    struct Case {
        std::string nick;
        bool valid;
    };
    const Case cases[] = {
        {"Player123456", true},
        {"Player1234567", false},               // 13 characters
        {"\xC3\x84rger\xC3\xBC\xC3\x9F" "abcde", true}, // 12 characters, 15 bytes
        {"", false},
        {"tab\there", false},
        {"bell\x07", false},
        {"del\x7f", false},
        {"c1\xC2\x85", false},                  // U+0085, a control character
        {"bad\xC3", false},                      // cut UTF-8
        {"bad\xFF", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(RankRules::ValidNickname(c.nick, why), c.valid) << c.nick;
        EXPECT_EQ(why.empty(), c.valid) << c.nick;
    }
}

TEST(RankRulesTest, IntegersAreWholeAndInRange) {
    EXPECT_EQ(RankRules::ParseInteger("1234", 0, 10000), 1234);
    for (const char* bad : {"", "-1", "10001", "12a", " 12", "1e3", "99999999999999999999"}) {
        EXPECT_FALSE(RankRules::ParseInteger(bad, 0, 10000)) << bad;
    }
}

TEST(RankRulesTest, UserInfoIsRebuiltInItsOneForm) {
    std::string why;
    EXPECT_EQ(RankRules::NormalizeInfo(R"({"nick":"Ann","b":2,"c":"DE","extra":[1,2],"w":"201833"})", why),
              R"({"c":"DE", "w":"201833", "g":0, "s":0, "b":2, "nick":"Ann"})");
    for (const char* bad : {"[]", "not json", R"({"c":"DE"})", R"({"nick":"Ann","g":-1})", R"({"nick":"Ann","c":"<b>"})",
                            R"({"nick":"Ann","w":"20x"})", R"({"nick":"ThirteenChars"})"}) {
        why.clear();
        EXPECT_FALSE(RankRules::NormalizeInfo(bad, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_EQ(RankRules::WithNick(R"({"c":"DE", "w":"1", "g":1, "s":0, "b":0, "nick":"Ann"})", "Bo"),
              R"({"c":"DE", "w":"1", "g":1, "s":0, "b":0, "nick":"Bo"})");
}

} // namespace
} // namespace rankd

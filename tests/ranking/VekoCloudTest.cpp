// The client's form parameters in the service's order, the registration record's exact text, the
// device identifier and its "tjb" marker.
#include "ranking/VekoCloud.h"

#include "support/EngineFixture.h"
#include "support/TempDataDir.h"

#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace lanebound {
namespace {

using Fields = engine::FormFields;
using Cmd = VekoCloud::RequestCommand;

// Checks the requests the cloud client builds, the answers it gives when it cannot send, and the
// identifier it picks. The client is a process-wide singleton, so the fixture resets it before and
// after each test and stores "dev1" as the known device identifier. TempDataDir comes first in the
// base list so the data folder is redirected before the engine opens its settings.
class VekoCloudTest : public testing_support::TempDataDir, public testing_support::EngineFixture {
protected:
    VekoCloudTest() {
        // The reference is already bound to the singleton, so this assignment overwrites the
        // shared object itself, along with whatever an earlier test set on it.
        cloud = VekoCloud();
        cloud.uid.clear();
        store().SetString(VekoCloud::DEVICE_UID_KEY, "dev1");
    }
    // Runs before the base destructors, so the singleton is reset while the engine and its
    // settings still exist.
    ~VekoCloudTest() override { VekoCloud::Instance() = VekoCloud(); }
    engine::SettingsStore& store() { return world().Get<engine::SettingsStore>(); }
    VekoCloud& cloud = VekoCloud::Instance();
};

TEST_F(VekoCloudTest, FormFieldsInTheServicesOrder) {
    struct Case {
        Cmd cmd;
        std::string info, month, week;
        Fields expected;
    };
    // Empty info, month or week leaves its key out. When month and week are both given, as in the
    // PullList row, month is sent and week is dropped. The identifier key is "uid" for some
    // commands and "uuid" for others, and GetListCount sends none.
    const Case cases[] = {
        {Cmd::PushScore, "", "", "201833",
         {{"uid", "dev1"}, {"appid", "lanebound"}, {"tag", "Highscore"}, {"score", "1234"}, {"week", "201833"}}},
        {Cmd::PushScore, "{\"nick\":\"A\"}", "", "",
         {{"uid", "dev1"}, {"appid", "lanebound"}, {"tag", "Highscore"}, {"score", "1234"}, {"info", "{\"nick\":\"A\"}"}}},
        {Cmd::PullList, "", "201808", "201833",
         {{"uid", "dev1"}, {"appid", "lanebound"}, {"tag", "Highscore"}, {"start", "0"}, {"end", "20"}, {"month", "201808"}}},
        {Cmd::GetUserName, "", "", "", {{"uuid", "dev1"}, {"appid", "lanebound"}}},
        {Cmd::GetServerTime, "", "", "", {{"uuid", "dev1"}, {"appid", "lanebound"}}},
        {Cmd::UpdateUserName, "Bo", "", "", {{"uuid", "dev1"}, {"appid", "lanebound"}, {"nick", "Bo"}}},
        {Cmd::GetListCount, "", "", "201833", {{"appid", "lanebound"}, {"tag", "Highscore"}, {"week", "201833"}}},
        {Cmd::Register, "", "", "", {{"uid", "dev1"}, {"appid", "lanebound"}}},
        {Cmd::UpdateUserInfo, "x", "", "", {{"uid", "dev1"}, {"appid", "lanebound"}, {"info", "x"}}},
        {Cmd::None, "", "", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cloud.GetUrlDic(c.cmd, c.info, "Highscore", 1234, 0, 20, c.month, c.week, ""), c.expected)
            << VekoCloud::CommandName(c.cmd);
    }
    // The five left are uid, appid, tag, start and end.
    EXPECT_EQ(cloud.GetUrlDic(Cmd::PullList, "", "Highscore", 0, 0, 19, "", "", "").size(), 5u) << "no period key";
}

TEST_F(VekoCloudTest, RegistrationRecordAndEndpoints) {
    // Quotes inside the nickname must come out escaped, or the record would stop being valid JSON.
    EXPECT_EQ(VekoCloud::RegistrationRecord("Ann \"A\""),
              R"({"c":"NOTSET", "w":"201833", "g":0, "s":0, "b":0, "nick":"Ann \"A\""})");
    EXPECT_EQ(cloud.GetUrl(Cmd::PullList), "") << "offline without a base address";
    cloud.LeaderBoardUrl = "http://127.0.0.1:9/";
    EXPECT_EQ(cloud.GetUrl(Cmd::PullList), "http://127.0.0.1:9/PullList");
    EXPECT_EQ(cloud.GetUrl(Cmd::UpdateUserInfo), "http://127.0.0.1:9/UpdateUserInfo");
}

TEST_F(VekoCloudTest, AnInfoUpdateWithoutNicknameSendsNothingAndAnswersNoneAtOnce) {
    int calls = 0;
    // Starts with a text, so an empty value at the end proves that the listener was handed none.
    std::optional<std::string> heard = "unset";
    // No frame runs between this call and the checks, so the listener has to be called before
    // UpdateUserInfo returns.
    EXPECT_EQ(cloud.UpdateUserInfo(R"({"c":"DE"})", [&](const std::optional<std::string>& text) {
        ++calls;
        heard = text;
    }), 0u);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(heard);
}

TEST_F(VekoCloudTest, WithoutEndpointsEveryTransferAnswersNone) {
    int calls = 0;
    // The weights keep the outcomes apart: none adds 1, a text adds 100 and a country answer adds
    // 1000. A total of 1 therefore means one empty answer and nothing else.
    cloud.RequestServerSecTime([&](const std::optional<std::string>& text) { calls += text ? 100 : 1; });
    cloud.RequestCountryCode("", [&](const std::optional<std::string>&) { calls += 1000; });
    Frames(3);
    EXPECT_EQ(calls, 1) << "the listener hears none; the failed country lookup is not heard at all";
}

TEST_F(VekoCloudTest, DeviceIdentifierReplacesTheMarkerOnceAndKeepsIt) {
    store().SetString(VekoCloud::DEVICE_UID_KEY, VekoCloud::NO_UID);
    cloud.deviceUniqueIdentifier = [] { return std::string("device-42"); };
    EXPECT_EQ(cloud.GetUid(), "device-42");
    EXPECT_EQ(store().GetString(VekoCloud::DEVICE_UID_KEY), "device-42");

    // With the key gone and no device callback set, GetUid has to make up an identifier itself.
    store().DeleteKey(VekoCloud::DEVICE_UID_KEY);
    cloud.deviceUniqueIdentifier = nullptr;
    const std::string chosen = cloud.GetUid();
    EXPECT_NE(chosen, VekoCloud::NO_UID);
    // stoll stops at the first character that is not a digit, so this compares the leading number;
    // the bound lies in November 2023.
    EXPECT_GT(std::stoll(chosen), 1700000000000LL) << "milliseconds since 1970, then random bits";
    EXPECT_LE(chosen.size(), 64u);
    EXPECT_TRUE(std::all_of(chosen.begin(), chosen.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }))
        << chosen << ": the service takes letters, digits and dashes";
    EXPECT_EQ(cloud.GetUid(), chosen) << "chosen once";

    // Two games choosing in the same millisecond still choose apart.
    std::set<std::string> chosenApart;
    for (int i = 0; i < 200; ++i) {
        // Deleting the stored key makes the next GetUid choose again. The set drops repeats, so a
        // single collision would leave fewer than 200 entries.
        store().DeleteKey(VekoCloud::DEVICE_UID_KEY);
        chosenApart.insert(cloud.GetUid());
    }
    EXPECT_EQ(chosenApart.size(), 200u);
}

} // namespace
} // namespace lanebound

// Form parameters, endpoints and the device identifier of the ranking client.
#include "ranking/VekoCloud.h"

#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>

namespace lanebound {

// The client is a function-local static, built on the first call. All callers therefore share one
// base address, application id and device identifier, and a value set on it holds until something
// overwrites it.
VekoCloud& VekoCloud::Instance() {
    static VekoCloud cloud;
    return cloud;
}

// Without a current store the members keep what they held, so at first an empty address and the
// default application id. Requests read both members when they are built, so a later load affects
// only the requests made after it.
void VekoCloud::LoadSettings() {
    if (const engine::SettingsStore* store = engine::SettingsStore::Current()) {
        LeaderBoardUrl = store->GetString(URL_KEY);
        appid = store->GetString(APPID_KEY, DEFAULT_APPID);
    }
}

// These strings are the last path segment of each endpoint in GetUrl, so renaming one changes the
// address that is called. The switch has no default label, which lets a compiler warn about a new
// enumerator that lacks a name.
const char* VekoCloud::CommandName(RequestCommand cmd) {
    switch (cmd) {
    case RequestCommand::Register: return "Register";
    case RequestCommand::UpdateUserInfo: return "UpdateUserInfo";
    case RequestCommand::PushScore: return "PushScore";
    case RequestCommand::PullList: return "PullList";
    case RequestCommand::GetUserName: return "GetUserName";
    case RequestCommand::GetServerTime: return "GetServerTime";
    case RequestCommand::UpdateUserName: return "UpdateUserName";
    case RequestCommand::GetListCount: return "GetListCount";
    case RequestCommand::None: return "None";
    }
    return "None";
}

// Trailing slashes are dropped before one is added, so a base of "host/api//" with PullList gives
// "host/api/PullList". An empty result stands for no endpoint: either the base is unset or the
// command is None.
std::string VekoCloud::GetUrl(RequestCommand cmd) const {
    if (LeaderBoardUrl.empty() || cmd == RequestCommand::None) return "";
    std::string base = LeaderBoardUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + CommandName(cmd);
}

// The stored identifier wins. While the setting still holds the NO_UID placeholder or is empty,
// one is chosen, from the platform hook if that yields text and otherwise from clock and random
// bits, and then written back. Building most forms calls this, so the first request can already
// write to the settings.
std::string VekoCloud::GetUid() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    std::string stored = NO_UID;
    if (store) {
        if (!store->HasKey(DEVICE_UID_KEY)) store->SetString(DEVICE_UID_KEY, NO_UID);
        stored = store->GetString(DEVICE_UID_KEY, NO_UID);
    }
    if (stored != NO_UID && !stored.empty()) {
        uid = stored;
        return uid;
    }
    std::string chosen = deviceUniqueIdentifier ? deviceUniqueIdentifier() : std::string();
    if (chosen.empty()) {
        const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
        // Not the game's seeded source: two games started alike must still choose apart, so the
        // time is followed by 64 random bits (a small random offset collided one time in a thousand).
        std::random_device device;
        // The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
        const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) | device();
        // Sixteen hexadecimal digits plus the terminating null. The zero padding keeps the width
        // fixed: bits of 42 print as 000000000000002a.
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(bits));
        chosen = std::to_string(millis) + "-" + suffix;
    }
    // Storing the choice is what makes the next call return early with the same identifier.
    if (store) store->SetString(DEVICE_UID_KEY, chosen);
    uid = chosen;
    return uid;
}

// Each command reads only the arguments it needs, so callers pass empty strings and zeros for the
// rest. The fields are appended in sending order.
engine::FormFields VekoCloud::GetUrlDic(RequestCommand cmd, const std::string& info, const std::string& rankTag,
                                        int score, int startIdx, int endIdx, const std::string& month,
                                        const std::string& week, const std::string& day) {
    engine::FormFields fields;
    // Adds at most one period, the widest one given: with both a month and a week set, only the
    // month is sent, and with none set no period field appears. It appends to the list, so it must
    // run after a case has assigned its fields, since that assignment replaces the whole list.
    auto period = [&] {
        if (!month.empty()) fields.emplace_back("month", month);
        else if (!week.empty()) fields.emplace_back("week", week);
        else if (!day.empty()) fields.emplace_back("day", day);
    };
    switch (cmd) {
    case RequestCommand::PushScore:
        fields = {{"uid", GetUid()}, {"appid", GetAppid()}, {"tag", rankTag}, {"score", std::to_string(score)}};
        if (!info.empty()) fields.emplace_back("info", info);
        period();
        break;
    case RequestCommand::PullList:
        fields = {{"uid", GetUid()}, {"appid", GetAppid()}, {"tag", rankTag}, {"start", std::to_string(startIdx)},
                  {"end", std::to_string(endIdx)}};
        period();
        break;
    // These two commands and UpdateUserName send the identifier under "uuid", while the others
    // that carry it use "uid".
    case RequestCommand::GetUserName:
    case RequestCommand::GetServerTime: fields = {{"uuid", GetUid()}, {"appid", GetAppid()}}; break;
    case RequestCommand::UpdateUserName: fields = {{"uuid", GetUid()}, {"appid", GetAppid()}, {"nick", info}}; break;
    case RequestCommand::GetListCount:
        fields = {{"appid", GetAppid()}, {"tag", rankTag}};
        period();
        break;
    case RequestCommand::Register:
    case RequestCommand::UpdateUserInfo:
        fields = {{"uid", GetUid()}, {"appid", GetAppid()}};
        if (!info.empty()) fields.emplace_back("info", info);
        break;
    case RequestCommand::None: break;
    }
    return fields;
}

// Dumping the name through the JSON library adds the quotes and escapes special characters, so a
// name containing a quotation mark cannot end the string early and break the record.
std::string VekoCloud::RegistrationRecord(const std::string& name) {
    return R"({"c":"NOTSET", "w":"201833", "g":0, "s":0, "b":0, "nick":)" + nlohmann::json(name).dump() + "}";
}

// Without a helper the listener is answered with none before this returns 0, so a caller must be
// ready for its listener to run before it has the handle.
VekoCloud::Handle VekoCloud::Send(RequestCommand cmd, engine::FormFields fields, TextListener listener) {
    VekoHttpHelper* helper = VekoHttpHelper::Instance();
    if (!helper) {
        if (listener) listener(std::nullopt);
        return 0;
    }
    return helper->MakeRequest(GetUrl(cmd), std::move(listener), fields);
}

VekoCloud::Handle VekoCloud::RequestServerSecTime(TextListener listener) {
    return Send(RequestCommand::GetServerTime, GetUrlDic(RequestCommand::GetServerTime, "", "", 0, 0, 0, "", "", ""),
                std::move(listener));
}

VekoCloud::Handle VekoCloud::RequestCloudName(TextListener listener) {
    return Send(RequestCommand::GetUserName, GetUrlDic(RequestCommand::GetUserName, "", "", 0, 0, 0, "", "", ""),
                std::move(listener));
}

VekoCloud::Handle VekoCloud::RequestLeaderBoardsData(const std::string& rankTag, int startIdx, int endIdx,
                                                     TextListener listener, const std::string& month,
                                                     const std::string& week, const std::string& day) {
    // Folds an empty body into none, so the listener has a single case for "no list" whether the
    // transfer failed or returned nothing.
    auto emptyIsNone = [listener = std::move(listener)](const std::optional<std::string>& text) {
        if (!listener) return;
        if (text && text->empty()) listener(std::nullopt);
        else listener(text);
    };
    return Send(RequestCommand::PullList,
                GetUrlDic(RequestCommand::PullList, "", rankTag, 0, startIdx, endIdx, month, week, day), emptyIsNone);
}

VekoCloud::Handle VekoCloud::SubmitScore(const std::string& rankTag, int score, const std::string& infoJsonStr,
                                         TextListener listener, const std::string& month, const std::string& week,
                                         const std::string& day) {
    return Send(RequestCommand::PushScore,
                GetUrlDic(RequestCommand::PushScore, infoJsonStr, rankTag, score, 0, 0, month, week, day),
                std::move(listener));
}

VekoCloud::Handle VekoCloud::SubmitName(const std::string& name, TextListener listener) {
    return Send(RequestCommand::UpdateUserName, GetUrlDic(RequestCommand::UpdateUserName, name, "", 0, 0, 0, "", "", ""),
                std::move(listener));
}

// The whole record travels as the text of the single "info" field, not as separate form fields.
VekoCloud::Handle VekoCloud::RegisterUser(const std::string& name, TextListener listener) {
    return Send(RequestCommand::UpdateUserInfo,
                GetUrlDic(RequestCommand::UpdateUserInfo, RegistrationRecord(name), "", 0, 0, 0, "", "", ""),
                std::move(listener));
}

VekoCloud::Handle VekoCloud::UpdateUserInfo(const std::string& infoStr, TextListener listener) {
    if (infoStr.empty() || infoStr.find("nick") == std::string::npos) {
        if (listener) listener(std::nullopt);
        return 0;
    }
    return Send(RequestCommand::Register, GetUrlDic(RequestCommand::Register, infoStr, "", 0, 0, 0, "", "", ""),
                std::move(listener));
}

// A configured countryUrl is used exactly as given, so it must bring its own separator. Otherwise
// a base of "host/api/" becomes "host/api/country/" before ipStr is appended.
VekoCloud::Handle VekoCloud::RequestCountryCode(const std::string& ipStr, TextListener listener) {
    std::string address = countryUrl;
    if (address.empty() && !LeaderBoardUrl.empty()) {
        address = LeaderBoardUrl;
        while (!address.empty() && address.back() == '/') address.pop_back();
        address += "/country/";
    }
    VekoHttpHelper* helper = VekoHttpHelper::Instance();
    // Unlike Send, this returns 0 without calling the listener, in keeping with the rule that it
    // hears only answers.
    if (!helper) return 0;
    auto onlyAnswers = [listener = std::move(listener)](const std::optional<std::string>& text) {
        if (text && listener) listener(text);
    };
    return helper->MakeRequest(address + ipStr, onlyAnswers, {});
}

// The parameters are taken by value so that they live in the coroutine's frame across its
// suspensions.
engine::Routine VekoCloud::RequestCountryCode_C(std::string ipStr, TextListener listener) {
    // The flag and the text are shared with the callback because the request can outlive the
    // routine: if the owner stops it first, a late answer still writes to valid memory.
    auto done = std::make_shared<bool>(false);
    auto keep = std::make_shared<std::optional<std::string>>();
    RequestCountryCode(ipStr, [done, keep](const std::optional<std::string>& text) {
        *keep = text;
        *done = true;
    });
    // A failed lookup never answers; the owner stops the routine when it gives up.
    while (!*done) co_yield engine::Routine::NextFrame;
    if (listener) listener(*keep);
}

void VekoCloud::Cancel(Handle handle) {
    if (VekoHttpHelper* helper = VekoHttpHelper::Instance()) helper->Cancel(handle);
}

} // namespace lanebound

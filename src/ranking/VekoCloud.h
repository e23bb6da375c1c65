// The ranking service's client: the commands, the form parameters of each in the service's order,
// the device identifier and the country lookup. It interprets no answer: every request hands the
// raw response text (or none on failure) to its listener once. Endpoints come from the base
// address ("RankingUrl" setting, --ranking-url); empty means offline: every transfer fails.
#pragma once

#include "ranking/VekoHttpHelper.h"

#include "engine/routines/Routine.h"

#include <functional>
#include <string>

namespace lanebound {

class VekoCloud {
public:
    enum class RequestCommand {
        Register = 0, UpdateUserInfo = 1, PushScore = 2, PullList = 3, GetUserName = 4, GetServerTime = 5,
        UpdateUserName = 6, GetListCount = 7, None = 8,
    };
    using Handle = VekoHttpHelper::Handle;

    // Settings keys of the configuration.
    static constexpr const char* URL_KEY = "RankingUrl";
    static constexpr const char* APPID_KEY = "RankingAppId";
    static constexpr const char* DEVICE_UID_KEY = "DeviceUid";
    static constexpr const char* NO_UID = "tjb";
    static constexpr const char* DEFAULT_APPID = "lanebound";

    static VekoCloud& Instance();

    // Base address of the service ("" = offline); each command's endpoint is base + "/" + name.
    std::string LeaderBoardUrl;
    // The application identifier sent as "appid".
    std::string appid = DEFAULT_APPID;
    // The country-lookup address, followed by the asked-about address; "" = base + "/country/".
    std::string countryUrl;
    // The device identifier once GetUid has chosen it.
    std::string uid;
    // The platform's unique device identifier; none on the desktop, so each data folder chooses
    // its own.
    std::function<std::string()> deviceUniqueIdentifier;

    // Reads the base address and application id from the running world's settings store.
    void LoadSettings();

    Handle RequestServerSecTime(TextListener listener);
    Handle RequestCloudName(TextListener listener);
    // An empty response reaches the listener as none.
    Handle RequestLeaderBoardsData(const std::string& rankTag, int startIdx, int endIdx, TextListener listener,
                                   const std::string& month, const std::string& week, const std::string& day);
    Handle SubmitScore(const std::string& rankTag, int score, const std::string& infoJsonStr, TextListener listener,
                       const std::string& month, const std::string& week, const std::string& day);
    Handle SubmitName(const std::string& name, TextListener listener);
    // Sends the registration record under `name` (command UpdateUserInfo).
    Handle RegisterUser(const std::string& name, TextListener listener);
    // Sends a user-info text (command Register); without "nick" in it, sends nothing and answers
    // none at once.
    Handle UpdateUserInfo(const std::string& infoStr, TextListener listener);
    // Country lookup of `ipStr` ("" = the requester's own address); the listener hears only answers
    // that arrived without error.
    Handle RequestCountryCode(const std::string& ipStr, TextListener listener);
    // The same lookup as a routine for a caller's own component: ends when the answer is in.
    engine::Routine RequestCountryCode_C(std::string ipStr, TextListener listener);
    // Forgets a running request.
    void Cancel(Handle handle);

    std::string GetUrl(RequestCommand cmd) const;
    std::string GetAppid() const { return appid; }
    // The device identifier (stored in "DeviceUid"; chosen once per data folder).
    std::string GetUid();
    std::string UID() { return GetUid(); }

    // The form fields of a command, in the service's order.
    engine::FormFields GetUrlDic(RequestCommand cmd, const std::string& info, const std::string& rankTag, int score,
                                 int startIdx, int endIdx, const std::string& month, const std::string& week,
                                 const std::string& day);
    // The registration record: {"c":"NOTSET", "w":"201833", "g":0, "s":0, "b":0, "nick":name}.
    static std::string RegistrationRecord(const std::string& name);
    static const char* CommandName(RequestCommand cmd);

private:
    Handle Send(RequestCommand cmd, engine::FormFields fields, TextListener listener);
};

} // namespace lanebound

// Registration, parked requests, the 30 s abandonment, the answers of the ranking service and the
// offline-first push of the weekly best.
#include "ranking/TopRunManager.h"

#include "game/EndlessManager.h"
#include "game/GameStats.h"
#include "profile/GameDataInfo.h"
#include "ranking/DateManager.h"
#include "ranking/TopRunData.h"
#include "ui/UIScreenController.h"
#include "ui/UISliderInController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkStatus.h"
#include "engine/scene/InstanceCache.h"
#include "engine/scene/WeakRef.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <thread>

namespace lanebound {

namespace {

engine::InstanceCache<TopRunManager>& Cache() {
    static engine::InstanceCache<TopRunManager> cache;
    return cache;
}

double Now() { return engine::Time::RealTime(); }


// False for an absent answer as well as for one without the part.
bool Contains(const std::optional<std::string>& text, const char* part) {
    return text && text->find(part) != std::string::npos;
}

// The "status" member of an answer object, or nothing when the answer is not such an object.
std::optional<int> Status(const std::string& text) {
    // Parsing runs without exceptions: broken text yields a discarded value, which is not an
    // object and so gives nothing.
    nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (!answer.is_object() || !answer.contains("status") || !answer["status"].is_number_integer()) return std::nullopt;
    return answer["status"].get<int>();
}

// Strips blanks and line ends from both sides: " Max7\n" becomes "Max7", and text of blanks alone
// becomes empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

// Returns the one manager, making it on first use. Without a current world there is nothing to
// attach it to, so callers must expect nullptr.
TopRunManager* TopRunManager::Instance() {
    if (TopRunManager* found = Cache().Get()) return found;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::GameObject& object = world->CreateGameObject("TopRunManager");
    world->DontDestroyOnLoad(object);
    TopRunManager& made = object.AddComponent<TopRunManager>();
    // Cached before Init, so a call to Instance made while Init runs finds this manager instead of
    // creating a second one.
    Cache().Set(&made);
    made.Init();
    return &made;
}

// Sends the message three ways: to the log, to subscribers such as the standings screen, and to
// the slide-in tips when their controller exists.
void TopRunManager::Notice(const std::string& message) {
    engine::Log::Info("Top run: " + message);
    OnNotice.Invoke(message);
    if (UISliderInController* notices = UISliderInController::Instance()) notices->QueueSlideInTopRunTip(message);
}

// Blocks for at most the given time while running requests finish. It looks in the cache directly,
// so quitting does not create a manager that was never used.
void TopRunManager::Flush(float seconds) {
    TopRunManager* manager = Cache().Get();
    engine::World* world = engine::World::Current();
    if (!manager || !world || !manager->Reachable()) return;
    auto* http = world->FindService<engine::HttpClient>();
    if (!http) return;
    // Clears the back-off so a waiting score is tried now and not after the quit.
    manager->_nextRetry = 0.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // The loop stands in for the frame loop: it polls the client and runs Update by hand,
        // since answers and retries need both to move on.
        http->Poll();
        manager->Update();
        // A score whose attempts are used up no longer holds the loop, as RetryWaitingScore would
        // not send it anyway.
        const bool waiting = DateManager::HasPendingScore() && manager->_retries < MAX_RETRIES;
        if (manager->requestDataForWWW.empty() && http->PendingCount() == 0 && !waiting) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine::Log::Warning("Top run: the ranking service did not answer before quitting; the waiting score stays for the next start");
}

void TopRunManager::Init() {
    requestDataForWWW.clear();
    hasRegister = false;
    // The address is checked right after this, so the settings have to be loaded first.
    VekoCloud::Instance().LoadSettings();
    if (VekoCloud::Instance().LeaderBoardUrl.empty()) {
        engine::Log::Info("Top run: no ranking service configured (RankingUrl); the top list stays offline");
        return;
    }
    if (Reachable()) RequestCloudName(nullptr);
}

// Needs a configured address. If the world has no network status service, the network counts as
// reachable.
bool TopRunManager::Reachable() const {
    if (VekoCloud::Instance().LeaderBoardUrl.empty()) return false;
    const auto* network = world().FindService<engine::NetworkStatus>();
    return !network || network->IsReachable();
}

std::string TopRunManager::GetDeviceUid() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return VekoCloud::NO_UID;
    // The first call writes the placeholder id, so the key exists from then on; UpdateDeviceUid
    // replaces it later.
    if (!store->HasKey(VekoCloud::DEVICE_UID_KEY)) store->SetString(VekoCloud::DEVICE_UID_KEY, VekoCloud::NO_UID);
    return store->GetString(VekoCloud::DEVICE_UID_KEY, VekoCloud::NO_UID);
}

void TopRunManager::UpdateDeviceUid(const std::string& uid) {
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) store->SetString(VekoCloud::DEVICE_UID_KEY, uid);
}

// Joins the caller's listener and the manager's own into one, in that order. The caller's part
// runs even if the manager has been destroyed meanwhile; the manager's part is skipped then.
TextListener TopRunManager::Chain(TextListener first, void (TopRunManager::*own)(const std::optional<std::string>&)) {
    engine::WeakRef<TopRunManager> self(this);
    return [first = std::move(first), self, own](const std::optional<std::string>& text) {
        if (first) first(text);
        if (TopRunManager* manager = self.Get()) (manager->*own)(text);
    };
}

// --- Records ---------------------------------------------------------------------------------

TopRunManager::RequestData* TopRunManager::Record(RequestCommand command) {
    auto found = std::find_if(requestDataForWWW.begin(), requestDataForWWW.end(),
                              [&](const RequestData& d) { return d.command == command; });
    return found == requestDataForWWW.end() ? nullptr : &*found;
}

const TopRunManager::RequestData* TopRunManager::Find(RequestCommand command) const {
    return const_cast<TopRunManager*>(this)->Record(command);
}

// Records a request that was just sent, or renews the record already there. Either way the
// abandonment clock restarts and Watch is switched on.
void TopRunManager::ResetRequestData(RequestCommand command, VekoCloud::Handle handle) {
    if (RequestData* data = Record(command)) {
        // Register and GetUserName keep the handle they have: RequestCloudName passes 0 for a
        // lookup that is already running, and that must not cancel it.
        if (command != RequestCommand::Register && command != RequestCommand::GetUserName) {
            // A newer request replaces the older one of the same command, whose answer would
            // otherwise still come in.
            if (data->handle != handle) VekoCloud::Instance().Cancel(data->handle);
            data->handle = handle;
        }
        data->time = Now();
        data->waiting = false;
    } else {
        RequestData made;
        made.command = command;
        made.handle = handle;
        made.time = Now();
        requestDataForWWW.push_back(std::move(made));
    }
    isActive = true;
}

void TopRunManager::Remove(RequestCommand command) {
    auto found = std::find_if(requestDataForWWW.begin(), requestDataForWWW.end(),
                              [&](const RequestData& d) { return d.command == command; });
    if (found == requestDataForWWW.end()) return;
    // Cancelled before the erase, as the handle is lost with the record.
    VekoCloud::Instance().Cancel(found->handle);
    requestDataForWWW.erase(found);
}

// Parks the request while the player is not registered yet; true when it was parked (or the
// network is unreachable, when nothing happens at all).
bool TopRunManager::NeedsRegistration(RequestData data) {
    if (!Reachable()) return true;
    if (hasRegister) return false;
    // This lookup starts the chain that ends the parking: GetUserNameListener either confirms the
    // player or registers them, and Watch then sends what is parked.
    RequestCloudName(nullptr);
    data.waiting = true;
    data.handle = 0;
    data.time = Now();
    // Only the latest parked request of a command survives: parking a push of 300 and then one of
    // 500 leaves just the 500.
    if (RequestData* existing = Record(data.command)) {
        VekoCloud::Instance().Cancel(existing->handle);
        *existing = std::move(data);
    } else {
        requestDataForWWW.push_back(std::move(data));
    }
    isActive = true;
    return true;
}

// Sends a parked request again through its normal operation. The commands under default are not
// parked, so there is nothing to do for them.
void TopRunManager::Request(const RequestData& data) {
    switch (data.command) {
    case RequestCommand::PushScore: PushScore(data.score, data.month, data.week, data.day, data.listener); break;
    case RequestCommand::PullList:
        PullList(data.tag, data.start, data.end, data.month, data.week, data.day, data.listener);
        break;
    case RequestCommand::UpdateUserName: UpdateUserName(data.name, data.listener); break;
    case RequestCommand::UpdateUserInfo: UpdateUserInfo(data.info, data.listener); break;
    default: break;
    }
}

// --- Operations ------------------------------------------------------------------------------

void TopRunManager::GetServerTime(TextListener listener) {
    if (!Reachable()) return;
    // Only one time request runs at once; the older answer is given up in favour of the new one.
    if (const RequestData* running = Find(RequestCommand::GetServerTime)) VekoCloud::Instance().Cancel(running->handle);
    engine::WeakRef<TopRunManager> self(this);
    auto answer = [listener = std::move(listener), self](const std::optional<std::string>& text) {
        if (listener) listener(text);
        // Removed before DateManager handles the answer. In the other order, a time request
        // started from there would have its fresh record removed.
        if (TopRunManager* manager = self.Get()) manager->Remove(RequestCommand::GetServerTime);
        DateManager::GetServerTimeListener(text);
    };
    ResetRequestData(RequestCommand::GetServerTime, VekoCloud::Instance().RequestServerSecTime(answer));
}

// Sends a score, or parks it until the player is registered. The score also stays pending in
// DateManager until the service accepts it, so a lost answer does not lose it.
void TopRunManager::PushScore(int highestScore, const std::string& month, const std::string& week,
                              const std::string& day, TextListener listener) {
    RequestData data;
    data.command = RequestCommand::PushScore;
    data.score = highestScore;
    data.start = 0;
    data.end = 20;
    data.month = month;
    data.week = week;
    data.day = day;
    data.listener = listener;
    if (NeedsRegistration(data)) return;
    // The pending score only rises: with 700 waiting, pushing 500 leaves the 700 in place.
    if (!DateManager::HasPendingScore() || DateManager::PendingScore() < highestScore) {
        DateManager::StorePendingScore(highestScore);
    }
    const VekoCloud::Handle handle = VekoCloud::Instance().SubmitScore(
        HIGHSCORE_TAG, highestScore, "", Chain(std::move(listener), &TopRunManager::PushScoreListener), month, week, day);
    ResetRequestData(RequestCommand::PushScore, handle);
    // The answer does not need to repeat the score, because PushScoreListener reads it from this
    // record. A renewed record would otherwise still hold the previous score.
    Record(RequestCommand::PushScore)->score = highestScore;
}

void TopRunManager::PullList(const std::string& tag, int start, int end, const std::string& month,
                             const std::string& week, const std::string& day, TextListener listener) {
    RequestData data;
    data.command = RequestCommand::PullList;
    data.tag = tag;
    data.start = start;
    data.end = end;
    data.month = month;
    data.week = week;
    data.day = day;
    data.listener = listener;
    if (NeedsRegistration(data)) return;
    const VekoCloud::Handle handle = VekoCloud::Instance().RequestLeaderBoardsData(
        tag, start, end, Chain(std::move(listener), &TopRunManager::RequestLeaderBoardsListener), month, week, day);
    ResetRequestData(RequestCommand::PullList, handle);
}

void TopRunManager::UpdateUserName(const std::string& name, TextListener listener) {
    RequestData data;
    data.command = RequestCommand::UpdateUserName;
    data.name = name;
    data.listener = listener;
    if (NeedsRegistration(data)) return;
    engine::WeakRef<TopRunManager> self(this);
    auto answer = [listener = std::move(listener), self](const std::optional<std::string>& text) {
        if (listener) listener(text);
        if (TopRunManager* manager = self.Get()) manager->Remove(RequestCommand::UpdateUserName);
    };
    ResetRequestData(RequestCommand::UpdateUserName, VekoCloud::Instance().SubmitName(name, answer));
}

void TopRunManager::UpdateUserInfo(const std::string& info, TextListener listener) {
    RequestData data;
    data.command = RequestCommand::UpdateUserInfo;
    data.info = info;
    data.listener = listener;
    if (NeedsRegistration(data)) return;
    engine::WeakRef<TopRunManager> self(this);
    auto answer = [listener = std::move(listener), self](const std::optional<std::string>& text) {
        if (listener) listener(text);
        if (TopRunManager* manager = self.Get()) manager->Remove(RequestCommand::UpdateUserInfo);
    };
    // Without "nick" the client answers none at once and nothing is recorded.
    if (info.find("nick") == std::string::npos) {
        VekoCloud::Instance().UpdateUserInfo(info, answer);
        return;
    }
    ResetRequestData(RequestCommand::UpdateUserInfo, VekoCloud::Instance().UpdateUserInfo(info, answer));
}

// Does not go through NeedsRegistration, since this is the request that ends the unregistered
// state.
void TopRunManager::Register(const std::string& name, TextListener listener) {
    if (!Reachable()) return;
    ResetRequestData(RequestCommand::Register,
                     VekoCloud::Instance().RegisterUser(name, Chain(std::move(listener), &TopRunManager::RegisterListener)));
}

void TopRunManager::RequestCloudName(TextListener listener) {
    if (!Reachable()) return;
    // One lookup serves all callers. A second call only restarts its clock, and the listener
    // passed with that call is not kept.
    if (Find(RequestCommand::GetUserName)) {
        ResetRequestData(RequestCommand::GetUserName, 0);
        return;
    }
    ResetRequestData(RequestCommand::GetUserName,
                     VekoCloud::Instance().RequestCloudName(Chain(std::move(listener), &TopRunManager::GetUserNameListener)));
}

// Leaves no record, so the lookup is neither timed out by Watch nor waited for by
// RetryWaitingScore.
void TopRunManager::RequestCountryCode(TextListener listener) {
    if (!Reachable()) return;
    VekoCloud::Instance().RequestCountryCode("", Chain(std::move(listener), &TopRunManager::RequestCountryCodeListener));
}

// Only stores the score; RetryWaitingScore sends it in a later frame. A score that merely equals
// the weekly best or the pending one is ignored.
void TopRunManager::SubmitWeeklyBest(int score) {
    if (score <= GameDataInfo::Instance().weeklyHighestScore()) return;
    if (DateManager::HasPendingScore() && DateManager::PendingScore() >= score) return;
    DateManager::StorePendingScore(score);
    // A new score is worth a prompt push, whatever failed before.
    _retries = 0;
    _nextRetry = 0.0;
}

// --- Answers ---------------------------------------------------------------------------------

void TopRunManager::GetUserNameListener(const std::optional<std::string>& text) {
    // The record goes first, because Watch holds back parked requests for as long as a lookup is
    // listed.
    Remove(RequestCommand::GetUserName);
    // A non-empty answer without "status" is the player's name on the service and proves the
    // registration. Anything else leads to registering under the local name.
    hasRegister = text && !text->empty() && !Contains(text, "status");
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) store->SetInt(NET_REGISTER_KEY, hasRegister ? 1 : 0);
    TopRunData& record = TopRunData::Instance();
    if (!hasRegister) {
        record.TrimPlayerName();
        record.Save();
        Register(record.playerName, nullptr);
        return;
    }
    const std::string name = Trim(*text);
    // The service's name replaces the local one only if it consists of ASCII letters and digits. A
    // name such as "Max 7" contains a blank, so the local name stays.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    if (plain && name != record.playerName) {
        record.TrimPlayerName(name);
        record.Save();
    }
    if (record.country == TopRunData::NOTSET) RequestCountryCode(nullptr);
}

void TopRunManager::RegisterListener(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        hasRegister = false;
    } else if (Contains(text, "\"status\"")) {
        // Comparing the optional with 1 means that an answer without a whole-number status counts
        // as not registered.
        hasRegister = Status(*text) == 1;
    }
    if (hasRegister) {
        RequestCountryCode(nullptr);
    } else {
        TopRunData& record = TopRunData::Instance();
        record.TrimPlayerName();
        record.Save();
        // Parked requests are dropped after a failed registration. A score pending in DateManager
        // is kept apart from them and gets its own retries.
        std::erase_if(requestDataForWWW, [](const RequestData& d) { return d.waiting; });
    }
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) store->SetInt(NET_REGISTER_KEY, hasRegister ? 1 : 0);
    Remove(RequestCommand::Register);
}

void TopRunManager::RequestCountryCodeListener(const std::optional<std::string>& text) {
    // An absent answer is parsed as empty text, which is not an object, so it ends at the next
    // check.
    nlohmann::json answer = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (!answer.is_object() || !answer.contains("countryCode") || !answer["countryCode"].is_string()) return;
    const std::string code = answer["countryCode"];
    if (code.empty()) return;
    TopRunData& record = TopRunData::Instance();
    record.SetCountry(code);
    record.Save();
    // Tells the service the new country as well, since other players see it from there.
    UpdateUserInfo(record.ToUserInfo(), nullptr);
}

void TopRunManager::PushScoreListener(const std::optional<std::string>& text) {
    const RequestData* record = Find(RequestCommand::PushScore);
    // The score is copied out before Remove erases the record that holds it.
    const int pushed = record ? record->score : 0;
    Remove(RequestCommand::PushScore);
    // Everything but status 1 leaves the pending score where it is, so RetryWaitingScore tries
    // again until its attempts run out.
    if (!text || Status(*text) != 1) {
        if (text) engine::Log::Warning("Top run: the service did not accept the score " + std::to_string(pushed) + ": " + text->substr(0, 80));
        return;
    }
    _retries = 0;
    _nextRetry = 0.0;
    GameDataInfo& profile = GameDataInfo::Instance();
    // The weekly best moves only once the service has accepted the score. If 500 was pushed and
    // 700 came in meanwhile, the best becomes 500 and the pending 700 is kept for the next push.
    profile.SetWeeklyHighestScore(pushed);
    // A better score that arrived while this one travelled still waits for its own push.
    if (DateManager::PendingScore() <= pushed) DateManager::DeletePendingScore();
    profile.SaveIfDirty();
}

// Awards the medal of a finished week in two answers, with updateMadal telling them apart. The
// first shows that the week in the player's info is not DateManager's and pulls that old week; the
// second brings the rank reached in it. Every failure clears the flag, so the next pull starts
// from the first step again.
void TopRunManager::RequestLeaderBoardsListener(const std::optional<std::string>& text) {
    Remove(RequestCommand::PullList);
    if (!text || text->empty() || Contains(text, "\"status\"")) {
        updateMadal = false;
        return;
    }
    nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
    if (!rows.is_array() || rows.empty() || !rows[0].is_object()) {
        updateMadal = false;
        return;
    }
    // Two members named "s" are in play: in the row it is the score, in the parsed info the number
    // of silver medals.
    const nlohmann::json& own = rows[0];
    nlohmann::json info = nlohmann::json::parse(own.value("i", std::string()), nullptr, false);
    if (!info.is_object()) {
        updateMadal = false;
        return;
    }
    const std::string country = info.value("c", std::string());
    if (country.empty() || country == TopRunData::NOTSET) RequestCountryCode(nullptr);
    TopRunData& record = TopRunData::Instance();
    if (!updateMadal) {
        const std::string week = info.value("w", std::string());
        // With "201833" in the info and "201834" in DateManager, the list of 201833 is pulled.
        // Equal weeks mean the medal was already settled, and an unknown week on either side
        // settles nothing.
        if (!DateManager::RankWeekString.empty() && !week.empty() && week != DateManager::RankWeekString) {
            updateMadal = true;
            // Kept now, because the second answer carries the old week's score in the same member.
            _currentWeekScore = own.value("s", 0);
            PullList(HIGHSCORE_TAG, 0, 1, "", week, "", nullptr);
        }
        return;
    }
    const int rank = own.value("r", -1);
    // Counts build on the service's numbers, not the local ones: rank 5 with "s" at 2 gives 3
    // silver medals. A missing rank becomes -1 and, like a rank above 20, earns none.
    if (rank >= 1 && rank <= 3) record.hasGoldMedal = info.value("g", 0) + 1;
    else if (rank >= 4 && rank <= 10) record.hasSliverMedal = info.value("s", 0) + 1;
    else if (rank >= 11 && rank <= 20) record.hasBronzeMedal = info.value("b", 0) + 1;
    // The new week's best is this week's own score on the service, not the finished week's.
    GameDataInfo::Instance().ResetWeeklyHighestScore(_currentWeekScore);
    // Moving the week on and sending it with the user info is what prevents a second award: the
    // next pull finds both weeks equal. This happens without a medal too.
    record.weekstring = DateManager::RankWeekString;
    record.Save();
    UpdateUserInfo(record.ToUserInfo(), nullptr);
    updateMadal = false;
}

// --- Every frame -----------------------------------------------------------------------------

void TopRunManager::Update() {
    Watch();
    RetryWaitingScore();
    WatchGame();
}

// Sends parked requests once the player is registered and abandons those that got no answer in
// time. It does nothing while the list is empty.
void TopRunManager::Watch() {
    if (!isActive) return;
    if (!Find(RequestCommand::GetUserName) && !Find(RequestCommand::Register) && hasRegister) {
        // Parked requests are copied and erased before any is sent, because Request adds records
        // to the same vector and would disturb a loop over it.
        std::vector<RequestData> parked;
        for (const RequestData& d : requestDataForWWW) {
            if (d.waiting) parked.push_back(d);
        }
        std::erase_if(requestDataForWWW, [](const RequestData& d) { return d.waiting; });
        for (const RequestData& d : parked) Request(d);
    }
    const double now = Now();
    // Runs backwards so that erasing a record does not shift those still to be checked.
    for (std::size_t i = requestDataForWWW.size(); i-- > 0;) {
        RequestData& d = requestDataForWWW[i];
        // Parked records have not been sent, so they do not time out.
        if (!d.waiting && now - d.time > outTime) {
            engine::Log::Warning(std::string("Top run: ") + VekoCloud::CommandName(d.command) +
                                 " abandoned after 30 s without an answer");
            VekoCloud::Instance().Cancel(d.handle);
            requestDataForWWW.erase(requestDataForWWW.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Adding or renewing a record sets the flag again.
    if (requestDataForWWW.empty()) isActive = false;
}

void TopRunManager::RetryWaitingScore() {
    if (!DateManager::HasPendingScore() || _retries >= MAX_RETRIES || !Reachable()) return;
    const double now = Now();
    // Holds back while a push or one of the steps leading to it is still running, so a score is
    // not sent twice and no attempt is wasted.
    if (now < _nextRetry || Find(RequestCommand::PushScore) || Find(RequestCommand::GetServerTime) ||
        Find(RequestCommand::GetUserName) || Find(RequestCommand::Register)) {
        return;
    }
    // The wait doubles with each attempt: one, two, then four times RETRY_FIRST_SECONDS, up to
    // RETRY_MAX_SECONDS. It is set before sending, so an attempt without an answer is spaced out
    // as well.
    _nextRetry = now + std::min<double>(RETRY_MAX_SECONDS, RETRY_FIRST_SECONDS * (1 << _retries));
    ++_retries;
    // An unregistered player spends this attempt on the name lookup; the score goes out with a
    // later one.
    if (!hasRegister) {
        RequestCloudName(nullptr);
        return;
    }
    DateManager::AddServerTimeCallBack("PushScore", nullptr);
    // The score travels through DateManager, which first needs the service's time to know the
    // week; the standings screen passes 0 here because it only wants the list.
    DateManager::SetRankWeekString(DateManager::PendingScore(), true);
}

void TopRunManager::WatchGame() {
    // Each scene's endless manager tells when a run is banked; its final score may be a weekly best.
    EndlessManager* endless = EndlessManager::Instance();
    // Subscribes again only when the manager has changed. The weak reference turns null with a
    // destroyed manager, so an old one is unhooked only while it still exists.
    if (endless != _endless.Get()) {
        if (EndlessManager* old = _endless.Get()) old->OnRunBanked.Unsubscribe(&_bankHook);
        _endless.Reset(endless);
        engine::WeakRef<TopRunManager> self(this);
        if (endless) {
            _bankHook = endless->OnRunBanked.Subscribe([self](GameStats* stats) {
                // A run at the slower game speed is the player's own, not the week's.
                if (TopRunManager* manager = self.Get(); manager && stats && !stats->slowSpeed)
                    manager->SubmitWeeklyBest(stats->FinalScore());
            });
        }
    }
    UIScreenController* screens = UIScreenController::Instance();
    // Waits until the menu is on top and no popup is queued, then clears the flag before pushing
    // so that the standings open once.
    if (openRankScreenAtMenu && screens && screens->GetTopScreenName() == "FrontUI" && screens->IsPopupQueueEmpty()) {
        openRankScreenAtMenu = false;
        screens->PushScreen("RankScreen");
    }
}

void TopRunManager::OnDestroy() {
    // The endless manager can outlive this object, so the hook is taken back if it is still there.
    if (EndlessManager* endless = _endless.Get()) endless->OnRunBanked.Unsubscribe(&_bankHook);
}

} // namespace lanebound

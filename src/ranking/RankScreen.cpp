// Pulling, caching and showing the week's standings.
#include "ranking/RankScreen.h"

#include "profile/GameDataInfo.h"
#include "ranking/DateManager.h"
#include "ranking/RankCell.h"
#include "ranking/TopRunData.h"
#include "ranking/TopRunManager.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/UILabel.h"

#include <nlohmann/json.hpp>

namespace lanebound {

// Builds the cells once, up front; Refill only changes their contents. Without a loader or a named
// template the screen simply has no rows.
void RankScreen::Init() {
    auto* loader = world().FindService<engine::SceneLoader>();
    if (!loader || cellTemplate.name.empty()) return;
    for (int i = 0; i < ROWS; ++i) {
        engine::GameObject* cell = loader->Instantiate(cellTemplate.name, listAnchor ? listAnchor : &transform());
        if (!cell) return;
        // Rows stack downwards from the anchor: with a spacing of 64, row 0 sits at y 0 and row 3
        // at y -192.
        cell->transform().SetLocalPosition({0.0f, -rowSpacing * static_cast<float>(i), 0.0f});
        // An instance without a RankCell is not recorded, so the vector can be shorter than ROWS;
        // Refill therefore loops over its real size.
        if (auto* component = cell->GetComponent<RankCell>()) _cells.push_back(component);
    }
}

void RankScreen::Awake() {
    OnButtonClick(toggleButton, [this] {
        // From any page other than HighScore the toggle leads back to HighScore.
        ShowPage(_page == RankPopupType::HighScore ? RankPopupType::Medal : RankPopupType::HighScore);
    });
    OnButtonClick(backButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("FrontUI");
    });
}

void RankScreen::OnEnable() {
    engine::WeakRef<RankScreen> self(this);
    // The hook captures a weak reference, so a notice raised after the screen is gone does
    // nothing.
    _noticeHook = TopRunManager::OnNotice.Subscribe([self](const std::string& message) {
        if (RankScreen* screen = self.Get()) screen->ShowNotice(message);
    });
}

void RankScreen::OnDisable() { TopRunManager::OnNotice.Unsubscribe(&_noticeHook); }

void RankScreen::Show() {
    UIBaseScreen::Show();
    ShowPage(RankPopupType::HighScore);
    UIScreenController* screens = UIScreenController::Instance();
    TopRunManager* manager = TopRunManager::Instance();
    const bool reachable = screens && screens->CheckNetwork() && manager && !VekoCloud::Instance().LeaderBoardUrl.empty();
    if (reachable) {
        const double now = engine::Time::RealTime();
        // Only a success younger than 120 s skips the pull; any other result pulls again at once.
        // With a successful pull started at 500 s, showing the screen at 600 s uses the cache and
        // at 620 s pulls again.
        if (!(_result == PullListResult::Success && now - lastPullTime < PULL_AGAIN_AFTER)) {
            _result = PullListResult::None;
            lastPullTime = now;
            _cancelled = false;
            // An earlier pull's timer must end first, or it could close the popup that is about to
            // open for this one.
            StopRoutine(_closeLoading);
            _closeLoading = StartRoutine(CloseLoadingPopup());
            screens->PushPopup(LOADING_POPUP);
            engine::WeakRef<RankScreen> self(this);
            // The callback is registered before the week request starts, so it is in place
            // whenever the answer arrives.
            DateManager::AddServerTimeCallBack("PullList", [self](const std::optional<std::string>& text) {
                if (RankScreen* screen = self.Get()) screen->PullListListener(text);
            });
            DateManager::SetRankWeekString(0, true);
        }
    } else {
        if (screens) screens->PushPopup("NoNetworkPopup");
        _result = PullListResult::NetError;
        if (!_cancelled) TopRunManager::Notice("Net Error");
    }
    // The cached rows appear at once, also while a pull is running; PullListListener refills when
    // its answer is in.
    Refill();
}

// After 60 s of real time: unless cancelled or answered, the loading popup goes.
engine::Routine RankScreen::CloseLoadingPopup() {
    co_await engine::WaitForRealSeconds(LOADING_LIMIT);
    // The routine is about to finish, so its id is cleared and a later StopRoutine does not get a
    // stale one.
    _closeLoading = 0;
    if (_cancelled || _result == PullListResult::Success) co_return;
    if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(LOADING_POPUP);
}

// Sorts the answer into a result and a notice text. A cancelled load is still parsed and cached;
// only the popup removal and the notice are skipped, since CancelLoad follows a popup that is
// already closed.
void RankScreen::PullListListener(const std::optional<std::string>& text) {
    StopRoutine(_closeLoading);
    _closeLoading = 0;
    UIScreenController* screens = UIScreenController::Instance();
    if (!_cancelled && screens) screens->RemovePopup(LOADING_POPUP);
    std::string message;
    if (!text || text->empty()) {
        _result = PullListResult::NetError;
        message = "Net Error";
    } else if (text->find("\"status\"") != std::string::npos) {
        nlohmann::json answer = nlohmann::json::parse(*text, nullptr, false);
        // Status 1 means an empty list here, while other values, and text that does not parse,
        // count as a server error.
        const bool noData = answer.is_object() && answer.value("status", 0) == 1;
        _result = noData ? PullListResult::NoData : PullListResult::ServerError;
        message = answer.is_object() ? answer.value("msg", std::string()) : std::string();
    } else {
        nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
        TopRunListAdapter list;
        if (rows.is_array()) {
            for (const nlohmann::json& row : rows) {
                if (!row.is_object()) continue;
                PlayerInfo info;
                info.rank = row.value("r", -1);
                info.highestScore = row.value("s", 0);
                // The user info is JSON text inside a JSON string, so it needs a second parse. If
                // that fails, the row is kept with its rank and score but without a name or
                // country.
                nlohmann::json user = nlohmann::json::parse(row.value("i", std::string()), nullptr, false);
                if (user.is_object()) {
                    info.playerName = user.value("nick", std::string());
                    info.coutryCode = user.value("c", std::string());
                }
                list.rows.push_back(info);
            }
        }
        GameDataInfo& profile = GameDataInfo::Instance();
        if (!list.rows.empty()) {
            // The front row is the player's own. The service can raise the local weekly best but
            // not lower it: a local 500 becomes 800 when the row says 800, and stays 500 when it
            // says 300.
            if (list.rows.front().highestScore > profile.weeklyHighestScore()) {
                profile.ResetWeeklyHighestScore(list.rows.front().highestScore);
            }
            // Store only puts the list into the profile and marks it dirty, so it has to come
            // before SaveIfDirty.
            list.Store();
            profile.SaveIfDirty();
            _result = PullListResult::Success;
            message = "Get Successed.";
        } else {
            _result = PullListResult::DataError;
            message = "Data Error.";
        }
    }
    if (!_cancelled) TopRunManager::Notice(message);
    GameDataInfo::Instance().SetTopRunHasUp(false);
    Refill();
}

void RankScreen::ShowPage(RankPopupType page) {
    _page = page;
    if (listPage) listPage->SetActive(page == RankPopupType::HighScore);
    if (medalPage) medalPage->SetActive(page == RankPopupType::Medal);
}

void RankScreen::Refill() {
    const TopRunListAdapter list = TopRunListAdapter::Load();
    TopRunData& record = TopRunData::Instance();
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        // The first cached row is the player's own; the ranked rows follow it.
        const std::size_t at = i + 1;
        // Cells beyond the cached rows get a row without data and hide. Filling all 20 cells takes
        // 21 cached rows, because the first is not shown here.
        PlayerInfo empty;
        empty.hasData = false;
        _cells[i]->Show(at < list.rows.size() ? list.rows[at] : empty);
    }
    if (ownCell) {
        if (ownCell->nameLabel) ownCell->nameLabel->text = record.playerName;
        ownCell->ShowOwn(list.rows.empty() ? nullptr : &list.rows.front(), record.country);
    }
    // A negative count is shown as dashes, while zero is a real count and shows as "0".
    auto count = [](int medals) { return medals < 0 ? std::string("--") : std::to_string(medals); };
    if (goldLabel) goldLabel->text = count(record.hasGoldMedal);
    if (silverLabel) silverLabel->text = count(record.hasSliverMedal);
    if (bronzeLabel) bronzeLabel->text = count(record.hasBronzeMedal);
    Update();
}

void RankScreen::Update() {
    if (!timeLabel) return;
    const std::string left = DateManager::TopRunRemainTimeToString();
    // The placeholder covers both a missing remaining time and an empty cache. The list is parsed
    // anew on each call, so the label follows the cache without being told.
    timeLabel->text = left.empty() || TopRunListAdapter::Load().rows.empty() ? "--:--:-- LEFT" : left;
}

void RankScreen::ShowNotice(const std::string& message) {
    _lastMessage = message;
    if (noticeLabel) noticeLabel->text = message;
}

} // namespace lanebound

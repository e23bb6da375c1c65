// The standings screen "RankScreen": the week's top rows with band icons and flags, the player's
// own row, the medal page and the time left in the week. It pulls the list through the week
// calendar when shown (at most every 120 s after a success) and shows the cached list offline.
#pragma once

#include "ranking/TopRunListAdapter.h"
#include "ui/UIBaseScreen.h"

#include "engine/data/TemplateRef.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class RankCell;

class RankScreen : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "RankScreen";
    static constexpr const char* LOADING_POPUP = "RankLoadingPopup";
    static constexpr int ROWS = 20;
    static constexpr float PULL_AGAIN_AFTER = 120.0f;
    static constexpr float LOADING_LIMIT = 60.0f;

    enum class PullListResult { NetError = 0, NoData = 1, DataError = 2, ServerError = 3, Success = 4, None = 5 };
    enum class RankPopupType { HighScore = 0, Medal = 1, None = 2 };

    // Builds the row cells from the cell template under the list anchor.
    void Init() override;
    void Awake() override;
    void Show() override;
    void OnEnable() override;
    void OnDisable() override;
    // The remaining-time label follows the clock.
    void Update() override;

    void PullListListener(const std::optional<std::string>& text);
    // The loading popup closed by a tap: the running load's notices are suppressed.
    void CancelLoad() { _cancelled = true; }
    void ShowPage(RankPopupType page);
    // Fills the cells, the own row and the medal counts from the cached list.
    void Refill();

    PullListResult result() const { return _result; }
    const std::string& lastMessage() const { return _lastMessage; }
    // Real-time clock when the last pull started (tests move it).
    double lastPullTime = -1000.0;

    engine::TemplateRef cellTemplate;
    engine::Transform* listAnchor = nullptr;
    float rowSpacing = 64.0f;
    RankCell* ownCell = nullptr;
    engine::UILabel* timeLabel = nullptr;
    engine::UILabel* noticeLabel = nullptr;
    engine::UILabel* goldLabel = nullptr;
    engine::UILabel* silverLabel = nullptr;
    engine::UILabel* bronzeLabel = nullptr;
    engine::GameObject* listPage = nullptr;
    engine::GameObject* medalPage = nullptr;
    engine::UIButton* toggleButton = nullptr;
    engine::UIButton* backButton = nullptr;

    const std::vector<RankCell*>& Cells() const { return _cells; }

private:
    engine::Routine CloseLoadingPopup();
    void ShowNotice(const std::string& message);

    std::vector<RankCell*> _cells;
    PullListResult _result = PullListResult::None;
    RankPopupType _page = RankPopupType::HighScore;
    bool _cancelled = false;
    std::string _lastMessage;
    engine::RoutineId _closeLoading = 0;
    engine::EventHandle _noticeHook = 0;
};

} // namespace lanebound

// The popup "RankLoadingPopup" shown while the standings load. Tapping its background closes it
// and marks the standings' load as cancelled, which keeps its notices quiet.
#pragma once

#include "ui/UIBaseScreen.h"

namespace lanebound {

class RankLoadingPopup : public UIBaseScreen {
public:
    void Awake() override;
    // The background tap, the back key.
    void Close();

    engine::UIButton* background = nullptr;
};

} // namespace lanebound

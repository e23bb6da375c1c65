// The chest screen "ChestScreen": the copper chest (free by video three times a day, then on its
// wait, counted down), the silver chest opener (buy one for coins, start its unlock, open it at
// once for gems while its unlock is counted down, open it once unlocked) with the container's
// cells, and the gold chest for gems. Every opening
// is paid and saved before the opening popup "ChestPopup" shows it.
#pragma once

#include "ui/UIBaseScreen.h"

#include <string>

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class ChestList;
class CountDownTime;

class ChestScreen : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "ChestScreen";

    // The copper part's states and the silver opener's.
    enum class CopperState { View = 0, ViewCountDown = 1, CountDown = 2, OpenNow = 3 };
    enum class SilverState { Buy = 0, Open = 1, OpenImmediately = 2, OpenNow = 3 };

    void Awake() override;
    void Show() override;
    // The timers and the buttons follow the clock.
    void Update() override;

    CopperState copperState() const;
    SilverState silverState() const;
    // Opens the copper chest once its free video was watched (advert 4), 0.1 s after it finished.
    static void OpenCopperAfterVideo();

    engine::UIButton* CopperButton() const { return _copperButton; }
    engine::UIButton* SilverButton() const { return _silverButton; }
    engine::UIButton* GoldButton() const { return _goldButton; }
    // The container's lock cell that buys one more place, or nullptr when all are bought.
    engine::UIButton* SlotButton() const;
    ChestList* List() const { return _list; }
    CountDownTime* CopperCountDown() const { return _copperCountDown; }
    CountDownTime* SilverCountDown() const { return _silverCountDown; }

private:
    void Refresh();
    void OnCopper();
    void OnSilver();
    static void ShowOpening();

    engine::UIButton* _copperButton = nullptr;
    engine::UIButton* _silverButton = nullptr;
    engine::UIButton* _goldButton = nullptr;
    engine::UILabel* _copperLabel = nullptr;
    engine::UILabel* _copperButtonLabel = nullptr;
    engine::UILabel* _silverLabel = nullptr;
    engine::UILabel* _silverButtonLabel = nullptr;
    engine::UILabel* _silverStockLabel = nullptr;
    engine::UILabel* _goldButtonLabel = nullptr;
    ChestList* _list = nullptr;
    CountDownTime* _copperCountDown = nullptr;
    CountDownTime* _silverCountDown = nullptr;
    bool _purchaseInProgress = false;
};

} // namespace lanebound

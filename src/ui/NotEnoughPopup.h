// The "not enough" popups ("NotEnoughPopup", and "NotEnoughUpgrdesPopup" for attribute tokens):
// what is missing, and the ways to get it: the store, a chest, or a free gift for a video.
#pragma once

#include "profile/PurchaseHandler.h"
#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class NotEnoughPopup : public UIBaseScreen {
public:
    // Keeps the record and pushes the popup of that name (when the screens exist).
    static void Offer(const PurchaseHandler::PopupData& data, const std::string& popupName);
    // The record the popup shows now.
    static const PurchaseHandler::PopupData& Current() { return _current; }
    // Advert 7 finished: the free coin gift (for a coin shortfall) or key gift, which closes the popup.
    static void GrantFreeReward();

    void Awake() override;
    void Show() override;

    engine::UIButton* OkButton() const { return _ok; }

private:
    void Close();

    engine::UILabel* _title = nullptr;
    engine::UILabel* _description = nullptr;
    engine::UIButton* _ok = nullptr;

    inline static PurchaseHandler::PopupData _current;
    inline static std::string _shownName;
};

} // namespace lanebound

// The run-start offers of the in-run display: as a run on the ordinary track starts, a button for
// each power-up the player holds in stock (the head start, the score booster) slides in from the
// right with the amount held; they slide out after five seconds, when the save-me offer or the
// game-over screen comes, or when a head start is taken. Pressing one uses one from the stock:
// the score booster adds 5 to the run's multiplier, the head start flies the runner ahead.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "profile/PropType.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class SlideinPowerupHelper : public engine::Component {
public:
    static constexpr float SHOWN_SECONDS = 5.0f;
    static constexpr float SPRING = 10.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The offers for what the player holds.
    void ShowOffers();
    void HideAll();
    // An offer button was pressed (ignored while paused or when it is not offered).
    void SlideinPowerupClicked(std::size_t index);
    bool IsOffered(std::size_t index) const { return index < _offered.size() && _offered[index]; }

    // The offer buttons and, in the same order, what each offers; the label shows the amount held.
    std::vector<engine::UIButton*> offerButtons;
    std::vector<PropType> types;
    std::vector<engine::UILabel*> amountLabels;
    // How far right of its place a button waits off screen.
    float offDistance = 700.0f;

    // The score booster was taken.
    inline static engine::Event<> OnScoreBoostActivated;

private:
    void Hide(std::size_t index);

    std::vector<glm::vec3> _onPositions;
    std::vector<bool> _offered;
    float _hideAt = -1.0f;
    engine::EventHandle _screenHandle = 0;
};

} // namespace lanebound

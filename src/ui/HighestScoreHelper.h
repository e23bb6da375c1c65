// The in-run display's high-score box: at each run start (once the tutorial is done) it shows the
// gap between the run's score and the best score, counting down as the run closes in, and leaves
// once the score has passed it.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
class UILabel;
} // namespace engine

namespace lanebound {

class HighestScoreHelper : public engine::Component {
public:
    static constexpr const char* TYPE_TEXT = "HIGH SCORE";

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A run starts: the best score to beat is taken again and the box shows when there is one.
    void ResetForRun();
    bool IsShown() const { return _shown; }
    bool HasPassed() const { return _passedHighScore; }

    // The box that comes and goes, and its labels.
    engine::Transform* box = nullptr;
    engine::UILabel* pointsLabel = nullptr;
    engine::UILabel* typeLabel = nullptr;

private:
    void SetShown(bool shown);

    int _HighestScore = 0;
    bool _passedHighScore = false;
    bool _shown = false;
    engine::EventHandle _startHandle = 0;
};

} // namespace lanebound

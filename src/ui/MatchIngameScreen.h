// The race display "MatchIngameUI": the race clock (mm:ss:mmm), the player's position among the
// three runners with the position bar, the opponents' name tags over their heads, the energy
// that the race's coins fill and the sprint button it opens, the pause button, and the resume
// countdown after a pause.
#pragma once

#include "ui/UIBaseScreen.h"

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"

#include <string>

namespace engine {
class Camera;
class Transform;
class UIButton;
class UILabel;
class UIRoot;
class UISprite;
} // namespace engine

namespace lanebound {

class Character;
class CountDownIngame;
class RacePorgress;

class MatchIngameScreen : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "MatchIngameUI";
    // Coins of the race that fill the energy for one sprint.
    static constexpr int ENERGY_FOR_SPRINT = 25;
    // Name tags float this high over an opponent's feet.
    static constexpr float TAG_HEIGHT = 17.0f;

    void Awake() override;
    void OnDestroy() override;
    // A paused game gets the countdown; the clock and the position are brought up to date.
    void Show() override;
    void Hide() override;
    // Clock, position, name tags, energy.
    void Update() override;

    // The sprint button: the energy is spent on a sprint that lasts until the next race hit.
    void EnergyButtonClick();
    // The runner's race hit ended the sprint.
    void EndEnergySprint();

    // "{0:00}:{1:00}:{2:000}": minutes, seconds, milliseconds.
    static std::string FormatClock(int ms);
    // 3 behind both, 1 ahead of both, else 2 (ties included).
    static int RankOf(float z, float z1, float z2);

    engine::Transform* topLeft = nullptr;
    engine::Transform* topRight = nullptr;
    engine::UISprite* energySlider = nullptr;
    engine::UILabel* energyProgress = nullptr;
    engine::UIButton* energyBtn = nullptr;
    engine::UILabel* timeLbl = nullptr;
    engine::UILabel* rankLbl = nullptr;
    RacePorgress* progress = nullptr;
    CountDownIngame* countdown = nullptr;
    engine::UIButton* pauseButton = nullptr;
    engine::UILabel* tag1 = nullptr;
    engine::UILabel* tag2 = nullptr;

    bool isInSprint = false;
    float factor = 0.0f;
    int delta = 0;
    int energyForSprint = 0;

private:
    void UpdateClock();
    void UpdatePosition();
    void UpdateEnergy();
    void PlaceTag(engine::UILabel* tag, const class RacePlayer* body);
    void FollowRunner();

    engine::WeakRef<Character> _runner;
    engine::WeakRef<engine::Camera> _camera;
    engine::WeakRef<engine::UIRoot> _root;
    engine::EventHandle _sprintEndHandle = 0;
    int _coinsAtSprint = 0;
};

} // namespace lanebound

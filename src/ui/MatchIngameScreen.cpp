/*
 * Runs the display of a three-runner race by polling: each frame it reads the race, the runners
 * and the run's coins and writes the clock, the rank, the name tags and the energy. Energy is not
 * stored but worked out as the coins gained since a baseline, and that baseline moves when a race
 * begins, when a sprint starts and when it ends. A full energy swaps the slider for a button,
 * whose click starts the sprint through the game. The runner's sprint-end event leads back here
 * and lets the energy fill again, so Show must have subscribed to the current runner first.
 */
#include "ui/MatchIngameScreen.h"

#include "game/Game.h"
#include "game/GameStats.h"
#include "game/RaceManager.h"
#include "game/RacePlayer.h"
#include "player/Character.h"
#include "ui/CountDownIngame.h"
#include "ui/RacePorgress.h"
#include "ui/UIScreenController.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cstdio>

namespace lanebound {

void MatchIngameScreen::Awake() {
    if (countdown) countdown->SetEnabled(false);
    OnButtonClick(energyBtn, [this] { EnergyButtonClick(); });
    OnButtonClick(pauseButton, [] {
        if (Game* game = Game::Instance()) game->wasButtonClicked = true;
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("PauseUI");
    });
}

void MatchIngameScreen::OnDestroy() {
    if (Character* runner = _runner.Get()) runner->OnSprintEnd.Unsubscribe(&_sprintEndHandle);
    UIBaseScreen::OnDestroy();
}

// The same runner is not subscribed to twice, however often the screen is shown. A new runner
// replaces the old one, whose subscription is dropped first. While no runner exists, the existing
// subscription is left as it is.
void MatchIngameScreen::FollowRunner() {
    Character* runner = Character::Instance();
    if (!runner || runner == _runner.Get()) return;
    if (Character* old = _runner.Get()) old->OnSprintEnd.Unsubscribe(&_sprintEndHandle);
    _runner.Reset(runner);
    _sprintEndHandle = runner->OnSprintEnd.Subscribe([this] { EndEnergySprint(); });
}

void MatchIngameScreen::Show() {
    UIBaseScreen::Show();
    FollowRunner();
    Game* game = Game::Instance();
    const UIScreenController* screens = UIScreenController::Instance();
    const bool focused = !screens || screens->GameIsFocused();
    // There are three cases. A paused, focused game gets the countdown and keeps its energy; a
    // running game, or none, counts as a new race and resets it; a game paused without focus does
    // neither, so its energy survives.
    if (game && game->isPaused() && focused && countdown) {
        countdown->BegainCountDown(3.0f);
    } else if (!game || !game->isPaused()) {
        // A new race: no energy yet.
        isInSprint = false;
        energyForSprint = 0;
        const GameStats* stats = RunStats();
        // Coins held at this moment count as zero energy.
        _coinsAtSprint = stats ? stats->coins() : 0;
    }
    UpdateClock();
    UpdatePosition();
    UpdateEnergy();
}

void MatchIngameScreen::Hide() {
    if (tag1) tag1->gameObject().SetActive(false);
    if (tag2) tag2->gameObject().SetActive(false);
    UIBaseScreen::Hide();
}

void MatchIngameScreen::Update() {
    UpdateClock();
    UpdatePosition();
    UpdateEnergy();
}

// Negative times show as zero. 83456 ms gives 1 minute, 83 - 60 = 23 seconds and 456 ms, so
// "01:23:456". From 100 minutes on the first field simply grows wider.
std::string MatchIngameScreen::FormatClock(int ms) {
    ms = std::max(ms, 0);
    const int minutes = ms / 60000;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%03d", minutes, ms / 1000 - minutes * 60, ms % 1000);
    return text;
}

// Both comparisons are strict, so a tie never gives first or last: at 10 against 10 and 5 the
// runner is neither ahead of both nor behind both, and gets 2.
int MatchIngameScreen::RankOf(float z, float z1, float z2) {
    if (z < z1 && z < z2) return 3;
    if (z > z1 && z > z2) return 1;
    return 2;
}

void MatchIngameScreen::UpdateClock() {
    const RaceManager* race = RaceManager::Instance();
    const Game* game = Game::Instance();
    if (!timeLbl || !race || !game || !game->IsInRaceGame()) return;
    // Before the start signal the clock stands at zero.
    const bool started = game->IsInGame.Get() && game->CharacterState();
    timeLbl->text = FormatClock(started ? static_cast<int>(race->GetFixedDuration() * 1000.0f) : 0);
}

void MatchIngameScreen::UpdatePosition() {
    const RaceManager* race = RaceManager::Instance();
    const Character* runner = Character::Instance();
    const RacePlayer* one = race ? race->Character1() : nullptr;
    const RacePlayer* two = race ? race->Character2() : nullptr;
    // The tags are handled before the early return below, because a null opponent must still reach
    // PlaceTag to have its tag hidden.
    PlaceTag(tag1, one);
    PlaceTag(tag2, two);
    // Without both opponents the label keeps its text and the bar stays.
    if (!runner || !one || !two) return;
    const int rank = RankOf(runner->z, one->z, two->z);
    if (rankLbl) rankLbl->text = std::to_string(rank);
    if (progress) progress->SetPos(runner->z, one->z, two->z, rank, race->FinishZ());
}

void MatchIngameScreen::PlaceTag(engine::UILabel* tag, const RacePlayer* body) {
    if (!tag) return;
    const Game* game = Game::Instance();
    // Found once: looking the scene over for them twice a frame cost more than the tags themselves.
    if (!_camera && game && game->characterCameraTransform) {
        _camera.Reset(game->characterCameraTransform->gameObject().GetComponent<engine::Camera>());
    }
    // Like the camera, the root is searched for only while its weak reference is empty, which
    // includes the case where the old one has gone.
    if (!_root) _root.Reset(world().FindObjectOfType<engine::UIRoot>());
    const engine::Camera* camera = _camera.Get();
    const engine::UIRoot* root = _root.Get();
    const bool inRace = body && body->IsActive() && camera && root && game->IsInGame.Get();
    // Outside the race the point is a plain zero vector, whose z of 0 fails the test below. The z
    // of a projected point tells whether it lies in front of the camera; a tag for an opponent
    // behind it would otherwise land somewhere on screen.
    const glm::vec3 screen = inRace ? camera->WorldToScreenPoint(body->Position() + glm::vec3(0.0f, TAG_HEIGHT, 0.0f)) : glm::vec3(0.0f);
    const bool visible = inRace && screen.z > 0.0f;
    tag->gameObject().SetActive(visible);
    if (!visible) return;
    tag->text = body->displayName;
    tag->color = engine::Color(body->colour.r, body->colour.g, body->colour.b, 1.0f);
    // The projected point is in screen pixels, so it is turned into canvas units and then into the
    // world position that SetPosition takes.
    const glm::vec2 canvas = root->ScreenToCanvas({screen.x, screen.y});
    tag->transform().SetPosition(root->CanvasToWorld({canvas.x, canvas.y, 0.0f}));
}

void MatchIngameScreen::UpdateEnergy() {
    const GameStats* stats = RunStats();
    // With 40 coins now and 28 at the baseline the energy is 12, shown as "12/25" with the bar at
    // 0.48. The clamp keeps it at 0 if the coins fall below the baseline and at 25 when more are
    // collected. During a sprint it reads 0.
    const int energy = isInSprint || !stats ? 0 : std::clamp(stats->coins() - _coinsAtSprint, 0, ENERGY_FOR_SPRINT);
    const bool full = !isInSprint && energy >= ENERGY_FOR_SPRINT;
    if (energySlider) {
        energySlider->gameObject().SetActive(!full);
        // The cast comes before the division; in whole numbers the bar would stay empty until it
        // was full.
        energySlider->SetFillAmount(static_cast<float>(energy) / ENERGY_FOR_SPRINT);
    }
    if (energyProgress) energyProgress->text = isInSprint ? "SPRINT" : std::to_string(energy) + "/" + std::to_string(ENERGY_FOR_SPRINT);
    if (energyBtn) energyBtn->gameObject().SetActive(full);
}

void MatchIngameScreen::EnergyButtonClick() {
    const GameStats* stats = RunStats();
    Character* runner = Character::Instance();
    const Game* game = Game::Instance();
    if (isInSprint || !stats || !runner || !game || !game->IsInRaceGame() || !game->IsInGame.Get()) return;
    // The coins are measured again here, not taken from what the last frame showed.
    if (stats->coins() - _coinsAtSprint < ENERGY_FOR_SPRINT) return;
    if (Game* owner = Game::Instance()) owner->wasButtonClicked = true;
    isInSprint = true;
    factor = 0.0f;
    energyForSprint = stats->coins() - _coinsAtSprint;
    // The whole surplus is spent, not just the price: with 32 coins since the baseline,
    // energyForSprint becomes 32 and nothing carries over.
    _coinsAtSprint = stats->coins();
    if (Game* owner = Game::Instance()) owner->StartSprint();
}

void MatchIngameScreen::EndEnergySprint() {
    if (!isInSprint) return;
    energyForSprint = -1;
    // Cleared before HandleSprintEnd is called, so if that raises OnSprintEnd again, the nested
    // call returns at the first line.
    isInSprint = false;
    if (Character* runner = _runner.Get(); runner && runner->isInSprint) runner->HandleSprintEnd();
    // The baseline moves once more, so coins picked up during the sprint do not count towards the
    // next one.
    if (const GameStats* stats = RunStats()) _coinsAtSprint = stats->coins();
}

} // namespace lanebound

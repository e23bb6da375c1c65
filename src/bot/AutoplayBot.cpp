// The autoplaying player's frame: menu, save-me offer or running, each read from what is on the
// screen and answered with touches.
#include "bot/AutoplayBot.h"

#include "bot/ThreadCpuClock.h"

#include "game/Game.h"
#include "game/SaveMeManager.h"
#include "player/Character.h"
#include "player/Speed.h"
#include "powerups/Flypack.h"
#include "profile/GameDataInfo.h"
#include "profile/PropType.h"
#include "track/pickups/InAirCoinsManager.h"
#include "ui/GameOverScreen.h"
#include "ui/MainScreen.h"
#include "ui/RaceGameOverScreen.h"
#include "ui/SaveMePopup.h"
#include "ui/SlideinPowerupHelper.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace lanebound {

namespace {

constexpr glm::vec2 SWIPE_FROM{270.0f, 480.0f};
constexpr float SWIPE_LENGTH = 150.0f;
// How long a person looks at the menu and at the save-me offer before tapping.
constexpr int MENU_DWELL_FRAMES = 30;
constexpr int OFFER_DWELL_FRAMES = 75;
// The cancel button ignores taps in the offer's first second.
constexpr int DECLINE_DWELL_FRAMES = 80;
// Plays the track this far behind the runner as well (what it is leaving).
constexpr float LOOK_BEHIND = 10.0f;
// A plan that dies this soon is a crash the helmet should take.
constexpr int HELMET_DEATH_FRAMES = 20;
constexpr int HELMET_REPEAT_FRAMES = 120;
// Slower players see less far ahead and react later.
constexpr int MAX_REACTION_FRAMES = 18;
// Frames a calm plan (no move, no crash, no stumble foreseen) is kept before the track is read
// again. Two keeps full-skill survival (seeds 1-20, ten minutes) at 20 of 20; five drops it to 17.
constexpr int CALM_REPLAN_FRAMES = 2;
constexpr float MAX_SLIP_CHANCE = 0.3f;
// The run-start offers are tapped once they have slid in.
constexpr int RUN_START_OFFER_DWELL_FRAMES = 30;
// In flight the bot steers for the trail this far beyond a lane change's length.
constexpr float FLIGHT_LEAD = 20.0f;

} // namespace

void AutoplayBot::Awake() {
    _random.Seed(_settings.seed);
    SetUpdateOrder(UPDATE_ORDER);
}

void AutoplayBot::Configure(const Settings& settings) {
    _settings = settings;
    _settings.skill = std::clamp(_settings.skill, 0.0f, 1.0f);
    _random.Seed(settings.seed);
}

void AutoplayBot::Update() {
    const double before = ThreadCpuClock::Microseconds();
    Think();
    _costUs += static_cast<float>(ThreadCpuClock::Microseconds() - before);
}

void AutoplayBot::Think() {
    ++_frame;
    Game* game = Game::Instance();
    engine::Input* input = world().FindService<engine::Input>();
    if (!game || !input) return;
    if (AnswerSaveMe(*input)) return;
    if (game->IsInTopMenu.Get()) {
        InMenu(*game, *input);
        return;
    }
    _menuSince = -1;
    _errands.NewVisit();
    if (game->IsInRunningMode() && !game->IsDead() && !game->isPaused()) Play(*game, *input);
    if (game->IsInFlypackMode() && !game->isPaused()) Fly(*game, *input);
}

void AutoplayBot::Fly(Game& game, engine::Input& input) {
    const Character* runner = game.Character();
    const Flypack* flypack = game.Flypack();
    if (!runner || !flypack || !flypack->coinsManager || flypack->coinsManager->curve.empty() || input.Pending()) return;
    // Aim where the trail will be once a lane change would be done.
    const float ahead = flypack->characterChangeTrackLength + FLIGHT_LEAD;
    const float trailX = flypack->coinsManager->CurveX(runner->z + ahead);
    const int lane = std::clamp(static_cast<int>(std::lround(trailX / TrackView::LANE_SPACING)), 0, 2);
    if (lane > runner->trackIndexTarget) Swipe(input, MovePlanner::Move::Right);
    if (lane < runner->trackIndexTarget) Swipe(input, MovePlanner::Move::Left);
}

bool AutoplayBot::Tired() const {
    return _settings.runMinutes > 0.0f && _runStart >= 0.0f && engine::Time::GameTime() - _runStart > _settings.runMinutes * 60.0f;
}

void AutoplayBot::InMenu(Game& game, engine::Input& input) {
    _pending.clear();
    _runStart = -1.0f;
    _tiredHelmetWorn = false;
    if (game.HasCurrentSequence() || input.Pending()) return;
    if (_menuSince < 0) _menuSince = _frame;
    if (_frame - _menuSince < MENU_DWELL_FRAMES) return;
    _menuSince = _frame + MENU_DWELL_FRAMES; // one tap, then look again a while later
    UIScreenController* screens = UIScreenController::Instance();
    const std::string top = screens ? screens->GetTopScreenName() : std::string();
    const auto overs = world().FindObjectsOfType<GameOverScreen>(true);
    const auto menus = world().FindObjectsOfType<MainScreen>(true);
    const ShopErrands::Tap tap = [this, &input](engine::UIButton* button) { return TapButton(input, button); };
    // A popup in front (the rating question, a gift, a chest's reveal) is answered first.
    if (ShopErrands::AnswerPopup(tap)) return;
    if (_settings.race) {
        // Straight from the result screen into the next race; from the menu by the race button.
        for (RaceGameOverScreen* screen : world().FindObjectsOfType<RaceGameOverScreen>(true)) {
            if (top == RaceGameOverScreen::SCREEN_NAME && TapButton(input, screen->againButton)) return;
        }
        if (top == "SearchingUI") return;
        for (MainScreen* screen : menus) {
            if (TapButton(input, screen->athletics)) return;
        }
        if (!menus.empty()) return;
    }
    if (top == "EndlessGameoverUI") {
        // With something to collect or buy, the way to the menus; otherwise the next run at once.
        const bool shop = _settings.shop && ShopErrands::HasErrand();
        for (GameOverScreen* screen : overs) {
            if (TapButton(input, shop ? screen->menuButton : screen->playAgainButton)) return;
        }
    }
    // The errands come between runs: the first run starts at once.
    if (_settings.shop && _playedARun && _errands.Step(tap)) return;
    for (MainScreen* screen : menus) {
        if (TapButton(input, screen->endless)) return;
    }
    if (!overs.empty() || !menus.empty()) return;
    // A scene without a touchable play button (no menu screens) is started the way its play
    // button would start it.
    game.SetGameManager(true);
    game.StartNewRun(false);
}

bool AutoplayBot::AnswerSaveMe(engine::Input& input) {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->GetCurrentPopupName() != SaveMePopup::SCREEN_NAME) {
        _offerSince = -1;
        return false;
    }
    _pending.clear();
    if (_offerSince < 0) _offerSince = _frame;
    SaveMePopup* popup = SaveMePopup::Instance();
    if (!popup || input.Pending()) return true;
    const int waited = _frame - _offerSince;
    const bool accept = _settings.acceptSaveMe && !Tired();
    if (accept && waited == OFFER_DWELL_FRAMES) {
        // The button a player would tap: keys when they suffice and that button shows, else the video.
        const bool keys = GameDataInfo::Instance().amountOfKeys() >= SaveMeManager::GetNumberOfKeysToSaveMe();
        if (!(keys && TapButton(input, popup->UseKeysButton()))) TapButton(input, popup->WatchVideoButton());
    }
    if (!accept && waited == DECLINE_DWELL_FRAMES) TapButton(input, popup->CancelButton());
    return true;
}

bool AutoplayBot::TakeRunStartOffer(engine::Input& input) {
    // Looked up once: a search of the scene every frame would cost more than the bot's planning.
    if (!_runStartOffers.Get()) _runStartOffers.Reset(world().FindObjectOfType<SlideinPowerupHelper>());
    const SlideinPowerupHelper* offers = _runStartOffers.Get();
    if (!offers) return false;
    const auto headStart = std::find(offers->types.begin(), offers->types.end(), PropType::headsprint);
    const auto index = static_cast<std::size_t>(headStart - offers->types.begin());
    if (headStart == offers->types.end() || index >= offers->offerButtons.size() || !offers->IsOffered(index)) {
        _runStartOfferSince = -1;
        return false;
    }
    if (_runStartOfferSince < 0) _runStartOfferSince = _frame;
    return _frame - _runStartOfferSince >= RUN_START_OFFER_DWELL_FRAMES && TapButton(input, offers->offerButtons[index]);
}

MovePlanner::Runner AutoplayBot::SeeRunner(Game& game) const {
    MovePlanner::Runner seen;
    const Character* runner = game.Character();
    if (!runner) return seen;
    const glm::vec3 position = runner->Position();
    seen.z = position.z;
    seen.lanePosition = std::clamp(position.x / TrackView::LANE_SPACING + 1.0f, 0.0f, 2.0f);
    seen.targetLane = runner->trackIndexTarget;
    seen.y = position.y;
    seen.verticalSpeed = runner->verticalSpeed;
    seen.grounded = runner->IsGrounded.Get();
    seen.jumping = runner->IsJumping();
    seen.falling = runner->IsFalling();
    seen.inAirJump = runner->inAirJump;
    if (runner->IsRolling() && _rollStartTime >= 0.0f) {
        seen.rollLeft = std::max(0.0f, runner->tuning.rollDuration - (engine::Time::GameTime() - _rollStartTime));
    }
    seen.speed = std::max(1.0f, game.CurrentSpeed());
    seen.stumbledRecently = engine::Time::GameTime() - _lastStumbleTime < runner->stumbleDecayTime;
    return seen;
}

MovePlanner::Tuning AutoplayBot::TuningForSkill(const Character& runner) const {
    MovePlanner::Tuning tuning;
    tuning.runner = runner.tuning;
    tuning.horizon = 0.7f + 0.8f * _settings.skill;
    tuning.coinWeight = _settings.collectCoins ? 20.0f : 0.0f;
    return tuning;
}

MovePlanner::Move AutoplayBot::Slip(MovePlanner::Move intended) {
    const float chance = MAX_SLIP_CHANCE * (1.0f - _settings.skill);
    if (chance <= 0.0f || _random.Value() >= chance) return intended;
    constexpr MovePlanner::Move ANY[] = {MovePlanner::Move::None, MovePlanner::Move::Left, MovePlanner::Move::Right,
                                         MovePlanner::Move::Jump, MovePlanner::Move::Roll};
    return ANY[_random.Range(0, 5)];
}

void AutoplayBot::Play(Game& game, engine::Input& input) {
    const Character* runner = game.Character();
    if (!runner) return;
    const float now = engine::Time::GameTime();
    if (_runStart < 0.0f) _runStart = now;
    _playedARun = true;
    // A player who has run long enough stops dodging and lets the run end, though one who holds a
    // helmet still wears it once at the crash that comes.
    if (Tired()) {
        WearHelmetWhenTired(game, input);
        return;
    }
    if (runner->IsRolling() && !_wasRolling) _rollStartTime = now;
    _wasRolling = runner->IsRolling();
    if (runner->IsStumbling()) _lastStumbleTime = now;
    if (input.Pending()) return;
    if (now - _runStart < SlideinPowerupHelper::SHOWN_SECONDS && TakeRunStartOffer(input)) return;
    if (_secondTapFrame >= 0) {
        input.InjectTap(SWIPE_FROM);
        _secondTapFrame = -1;
        return;
    }
    if (!_pending.empty()) {
        if (_frame < _pending.front().dueFrame) return;
        const MovePlanner::Move move = _pending.front().move;
        _pending.pop_front();
        Swipe(input, move);
        return;
    }
    // A plan that foresaw nothing to do and nothing in the way holds for a few frames: a player
    // on a clear stretch does not re-read the track every frame.
    if (_lastPlanCalm && _frame - _lastPlanFrame <= CALM_REPLAN_FRAMES) return;
    const MovePlanner::Runner seen = SeeRunner(game);
    const MovePlanner::Tuning tuning = TuningForSkill(*runner);
    ScanAhead(seen, tuning);
    _lastPlan = _planner.Choose(_view, seen, tuning);
    _lastPlanFrame = _frame;
    _lastPlanCalm = _lastPlan.first == MovePlanner::Move::None && _lastPlan.deathFrame < 0 && _lastPlan.stumbles == 0;
    const bool crashAhead = _lastPlan.deathFrame >= 0 && _lastPlan.deathFrame < HELMET_DEATH_FRAMES;
    if (crashAhead && _frame - _lastHelmetFrame > HELMET_REPEAT_FRAMES && HoldsHelmet()) {
        WearHelmet(input);
        return;
    }
    if (_lastPlan.first == MovePlanner::Move::None) return;
    const MovePlanner::Move move = Slip(_lastPlan.first);
    const int delay = static_cast<int>(std::lround((1.0f - _settings.skill) * MAX_REACTION_FRAMES * _random.Value()));
    if (delay <= 0) {
        Swipe(input, move);
        return;
    }
    _pending.push_back({_frame + delay, move});
}

// The stretch of track a plan from `seen` may meet.
void AutoplayBot::ScanAhead(const MovePlanner::Runner& seen, const MovePlanner::Tuning& tuning) {
    _view.Scan(world(), seen.z - LOOK_BEHIND, seen.z + seen.speed * tuning.horizon + 20.0f, tuning.runner.body.radius);
}

bool AutoplayBot::HoldsHelmet() {
    return GameDataInfo::Instance().GetUpgradeAmount(PropType::helmet) > 0;
}

void AutoplayBot::WearHelmet(engine::Input& input) {
    // The helmet is worn by a double tap; the second tap follows on the next frame.
    input.InjectTap(SWIPE_FROM);
    _secondTapFrame = _frame;
    _lastHelmetFrame = _frame;
    ++_helmetTaps;
}

void AutoplayBot::WearHelmetWhenTired(Game& game, engine::Input& input) {
    if (input.Pending()) return;
    if (_secondTapFrame >= 0) {
        input.InjectTap(SWIPE_FROM);
        _secondTapFrame = -1;
        return;
    }
    if (_tiredHelmetWorn || !HoldsHelmet()) return;
    const Character* runner = game.Character();
    const MovePlanner::Runner seen = SeeRunner(game);
    const MovePlanner::Tuning tuning = TuningForSkill(*runner);
    ScanAhead(seen, tuning);
    // Standing still is what a tired runner does: the crash it leads to is the one to wear it for.
    const MovePlanner::Plan still = _planner.Simulate(_view, seen, tuning, MovePlanner::Move::None, MovePlanner::Move::None, 0);
    if (still.deathFrame < 0 || still.deathFrame >= HELMET_DEATH_FRAMES) return;
    _tiredHelmetWorn = true;
    WearHelmet(input);
}

void AutoplayBot::Swipe(engine::Input& input, MovePlanner::Move move) {
    glm::vec2 drag{0.0f};
    switch (move) {
    case MovePlanner::Move::None: return;
    case MovePlanner::Move::Left: drag = {-SWIPE_LENGTH, 0.0f}; break;
    case MovePlanner::Move::Right: drag = {SWIPE_LENGTH, 0.0f}; break;
    case MovePlanner::Move::Jump: drag = {0.0f, SWIPE_LENGTH}; break;
    case MovePlanner::Move::Roll: drag = {0.0f, -SWIPE_LENGTH}; break;
    }
    input.InjectSwipe(SWIPE_FROM, SWIPE_FROM + drag, 1);
    ++_movesMade;
}

bool AutoplayBot::TapButton(engine::Input& input, engine::UIButton* button) {
    if (!button || !button->CanClick()) return false;
    const engine::UIWidget* widget = button->Widget();
    if (!widget || !widget->gameObject().ActiveInHierarchy()) return false;
    input.InjectTap(widget->ScreenRect().Center());
    return true;
}

} // namespace lanebound

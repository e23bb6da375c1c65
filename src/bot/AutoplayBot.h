// The autoplaying player: reads the track ahead and the runner's lane and height, plans a move and
// makes it as a swipe on the touch screen; double-taps for the helmet when a crash cannot be
// avoided; answers the save-me offer by its setting; between runs it spends in the menus what it
// earned (ShopErrands) and starts the next run from the menu.
// It acts only through injected touches (and, in a scene without a touchable play button, the
// button's own start, in one clearly marked place).
#pragma once

#include "bot/MovePlanner.h"
#include "bot/ShopErrands.h"
#include "bot/TrackView.h"

#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

namespace engine {
class Input;
class UIButton;
} // namespace engine

namespace lanebound {

class Character;
class Game;
class SlideinPowerupHelper;

class AutoplayBot : public engine::Component {
public:
    struct Settings {
        float skill = 1.0f;         // 0..1: 1 reacts at once and never slips
        bool acceptSaveMe = true;   // take the save-me offer (keys, else a video)
        bool collectCoins = true;   // steer for coins when it is safe
        bool shop = false;          // between runs: collect, open and buy in the menus
        // A run's length for a player who stops to spend: after this much game time in a run the
        // bot no longer dodges and declines the save-me offer; 0: it plays on as long as it can.
        float runMinutes = 0.0f;
        std::uint64_t seed = 1;     // the bot's own slips and delays
        bool race = false;          // from the menu it races (the race button) instead of endless runs
    };

    // The bot looks and swipes before the game's own components step the runner in a frame, as a
    // player sees the last picture drawn; the planner's latency counts from there.
    static constexpr int UPDATE_ORDER = -1;

    void Awake() override;
    void Update() override;

    void Configure(const Settings& settings);
    const Settings& settings() const { return _settings; }
    // The last plan, for reports and tests.
    const MovePlanner::Plan& LastPlan() const { return _lastPlan; }
    int MovesMade() const { return _movesMade; }
    // CPU time the bot's Updates took since the last call, microseconds (what it adds to the frames).
    float TakeCostUs() { return std::exchange(_costUs, 0.0f); }
    int HelmetTaps() const { return _helmetTaps; }

private:
    struct Pending {
        int dueFrame = 0;
        MovePlanner::Move move = MovePlanner::Move::None;
    };

    void Think();
    void Play(Game& game, engine::Input& input);
    // In flight: steers for the coin trail's lane a little ahead of the runner.
    void Fly(Game& game, engine::Input& input);
    void InMenu(Game& game, engine::Input& input);
    // The save-me offer is up: true when the bot dealt with it this frame.
    bool AnswerSaveMe(engine::Input& input);
    // As a run starts: takes the head start the display offers once it has slid in; true when it tapped.
    bool TakeRunStartOffer(engine::Input& input);
    void Swipe(engine::Input& input, MovePlanner::Move move);
    // A tap in the middle of a clickable button; false when it has no widget to aim at.
    bool TapButton(engine::Input& input, engine::UIButton* button);
    MovePlanner::Runner SeeRunner(Game& game) const;
    // The plan settings for the bot's skill, with the runner's own movement tuning.
    MovePlanner::Tuning TuningForSkill(const Character& runner) const;
    MovePlanner::Move Slip(MovePlanner::Move intended);

    Settings _settings;
    engine::Random _random;
    TrackView _view;
    MovePlanner _planner;
    ShopErrands _errands;
    MovePlanner::Plan _lastPlan;
    std::deque<Pending> _pending;
    int _frame = 0;
    int _lastPlanFrame = 0;
    bool _lastPlanCalm = false;
    int _menuSince = -1;
    int _offerSince = -1;
    int _movesMade = 0;
    int _helmetTaps = 0;
    int _secondTapFrame = -1;
    int _lastHelmetFrame = -1000;
    bool _tiredHelmetWorn = false; // once a run, at the crash that ends it
    float _rollStartTime = -1.0f;
    bool _wasRolling = false;
    float _lastStumbleTime = -100.0f;
    float _costUs = 0.0f;
    float _runStart = -1.0f;
    int _runStartOfferSince = -1;
    engine::WeakRef<SlideinPowerupHelper> _runStartOffers;
    bool _playedARun = false;
    // The run has lasted runMinutes: the bot lets it end.
    bool Tired() const;
    void ScanAhead(const MovePlanner::Runner& seen, const MovePlanner::Tuning& tuning);
    static bool HoldsHelmet();
    void WearHelmet(engine::Input& input);
    // While tired: the one helmet of the run, worn when standing still runs into a crash.
    void WearHelmetWhenTired(Game& game, engine::Input& input);
};

} // namespace lanebound

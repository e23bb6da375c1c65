// The autoplaying session's loop, its measurements and its JSON report.
#include "bot/AutoplaySession.h"

#include "bot/ThreadCpuClock.h"
#include "game/Game.h"
#include "ui/MainScreen.h"
#include "engine/core/Log.h"
#include "game/GameStats.h"
#include "powerups/Helmet.h"
#include "profile/EconomyLedger.h"
#include "profile/GameDataInfo.h"
#include "profile/ProfileClock.h"
#include "profile/ProfileReport.h"
#include "track/SpawnPool.h"
#include "track/Track.h"

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <cmath>
#include <fstream>
#include <sstream>

namespace lanebound {

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when it cannot be read.
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        std::istringstream values(line.substr(field.size() + 1));
        long kb = 0;
        values >> kb;
        return kb;
    }
    return 0;
}

float Percentile(std::vector<float> values, float fraction) {
    if (values.empty()) return 0.0f;
    const std::size_t index =
        std::min(values.size() - 1, static_cast<std::size_t>(std::ceil(fraction * static_cast<float>(values.size()))) - 1);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

// Median, 99th percentile, maximum and mean of per-frame costs, whole microseconds. The mean is
// the share of the CPU: work done only on some frames (the bot's planning) hides from the median.
nlohmann::ordered_json CostSummary(const std::vector<float>& costsUs) {
    const double sum = std::accumulate(costsUs.begin(), costsUs.end(), 0.0);
    return {{"median", std::round(Percentile(costsUs, 0.5f))},
            {"p99", std::round(Percentile(costsUs, 0.99f))},
            {"max", std::round(costsUs.empty() ? 0.0f : *std::max_element(costsUs.begin(), costsUs.end()))},
            {"mean", std::round(costsUs.empty() ? 0.0 : sum / static_cast<double>(costsUs.size()))}};
}

} // namespace

AutoplaySession::AutoplaySession(engine::Engine& engine, const AutoplayBot::Settings& settings, const Limits& limits)
    : _engine(engine), _limits(limits) {
    engine::World& world = engine.world();
    world.BeginBuild();
    _bot = &world.CreateGameObject("Autoplay").AddComponent<AutoplayBot>();
    _bot->Configure(settings);
    world.EndBuild();
    _racing = settings.race;
    // Chest waits and the daily award follow the hours played, not the minutes they take headless.
    ProfileClock::FollowGameTime(true);
}

AutoplaySession::~AutoplaySession() { ProfileClock::FollowGameTime(false); }

// A bot sent to race with a profile that has not opened the race yet is given what opens it.
void AutoplaySession::OpenTheRace() {
    GameDataInfo* profile = GameDataInfo::Loaded();
    if (!profile) return;
    _raceOpened = true;
    if (profile->coinsCollectByRun() >= MainScreen::RACE_UNLOCK_COINS) return;
    engine::Log::Info("autoplay --race: the profile has collected " + std::to_string(profile->coinsCollectByRun()) +
                      " coins in runs; it is given the " + std::to_string(MainScreen::RACE_UNLOCK_COINS) + " that open the race");
    profile->SetCoinsCollectByRun(MainScreen::RACE_UNLOCK_COINS);
}

long AutoplaySession::CurrentRssKb() { return StatusKb("VmRSS"); }
long AutoplaySession::PeakRssKb() { return StatusKb("VmHWM"); }

bool AutoplaySession::Step() {
    if (_finished) return false;
    _recorder.Attach();
    // The book starts from what the loaded profile holds, so it adds up to the saved balances.
    if (!EconomyLedger::Shared().IsOpen()) {
        if (const GameDataInfo* profile = GameDataInfo::Loaded()) {
            EconomyLedger::Shared().Open(profile->amountOfCoins(), profile->amountOfKeys(), profile->amountOfFragments());
        }
    }
    if (_racing && !_raceOpened) OpenTheRace();
    _bot->TakeCostUs();
    const double before = ThreadCpuClock::Microseconds();
    _engine.Frame();
    _frameCostUs.push_back(static_cast<float>(ThreadCpuClock::Microseconds() - before));
    _botCostUs.push_back(_bot->TakeCostUs());
    Observe();
    const float minutes = engine::Time::GameTime() / 60.0f;
    // Game time that stands still for a long while (a pause nobody ends) would never reach the
    // time limit: the session stops and says so.
    _stillFrames = engine::Time::GameTime() > _lastGameTime ? 0 : _stillFrames + 1;
    _lastGameTime = engine::Time::GameTime();
    if (_stillFrames >= STALL_FRAMES) _stalled = true;
    if (static_cast<int>(_rssByMinute.size()) < static_cast<int>(minutes)) _rssByMinute.push_back(CurrentRssKb());
    // The last run counts once the game has banked it, so its coins reach the profile; a game
    // over that never comes stops the session after BANK_WAIT_SECONDS all the same.
    if (_recorder.FinishedRuns() < _limits.runs) _lastRunEndedAt = -1.0f;
    else if (_lastRunEndedAt < 0.0f) _lastRunEndedAt = engine::Time::GameTime();
    // Racing, a run is a race, done at its finish line once its result screen is up.
    const bool racesDone = _racing && _limits.runs > 0 && static_cast<int>(_races.Races().size()) >= _limits.runs &&
                           Game::Instance() && Game::Instance()->IsInTopMenu.Get();
    const bool runsDone = racesDone || (_limits.runs > 0 && !_racing &&
                                        (_recorder.BankedRuns() >= _limits.runs ||
                                         (_lastRunEndedAt >= 0.0f && engine::Time::GameTime() - _lastRunEndedAt > BANK_WAIT_SECONDS)));
    const bool done = (_limits.minutes > 0.0f && minutes >= _limits.minutes) || runsDone ||
                      (_limits.frames > 0 && Frames() >= _limits.frames) || _stalled || _engine.QuitRequested();
    if (done) _finished = true;
    return !done;
}

void AutoplaySession::Observe() {
    engine::World& world = _engine.world();
    if (Track* track = Track::Instance()) {
        _laidPiecesMax = std::max(_laidPiecesMax, static_cast<int>(track->ActiveTrackPieces().size()));
    }
    if (_pools.empty()) {
        for (SpawnPool* pool : world.FindObjectsOfType<SpawnPool>(true)) _pools.emplace_back(pool);
    }
    int inUse = 0;
    for (const engine::WeakRef<SpawnPool>& pool : _pools) {
        if (const SpawnPool* p = pool.Get()) inUse += p->ActiveCount();
    }
    _pooledInUseMax = std::max(_pooledInUseMax, inUse);
    const Game* game = Game::Instance();
    _powerups.Observe(game && game->stats ? game->stats : nullptr, game && game->IsInSpringJumpMode(),
                      engine::Time::DeltaTime());
    if (const Helmet* helmet = Helmet::Instance()) _powerups.helmetSaves = helmet->saves;
    // What the bot's plan ran into is the best guess at what a following hit was.
    if (_bot && _bot->LastPlan().deathFrame >= 0) _recorder.SetLastObstacle(_bot->LastPlan().deathBy);
}

std::string AutoplaySession::ReportText() {
    _recorder.Finish();
    nlohmann::ordered_json report;
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    for (const RunRecorder::Run& run : _recorder.Runs()) {
        nlohmann::ordered_json r;
        r["meters"] = run.meters;
        r["score"] = run.score;
        r["coins"] = run.coins;
        r["keys"] = run.keys;
        r["pickups"] = run.pickups;
        r["death"] = run.death;
        if (!run.piece.empty()) r["piece"] = run.piece;
        if (!run.obstacle.empty()) r["obstacle"] = run.obstacle;
        r["revives"] = run.revives;
        r["seconds"] = std::round(static_cast<double>(run.seconds) * 1000.0) / 1000.0;
        runs.push_back(r);
    }
    report["runs"] = runs;
    if (_racing || !_races.Races().empty()) {
        nlohmann::ordered_json races = nlohmann::ordered_json::array();
        for (const RaceTally::Race& race : _races.Races()) {
            nlohmann::ordered_json opponents = nlohmann::ordered_json::array();
            for (const RaceTally::Opponent& o : race.opponents) opponents.push_back({{"name", o.name}, {"finish_ms", o.finishMs}});
            races.push_back({{"course", race.course}, {"finish_ms", race.finishMs}, {"finish_frame", race.finishFrame},
                             {"position", race.position}, {"coins", race.coins}, {"opponents", opponents}});
        }
        report["races"] = races;
    }
    report["frames"] = Frames();
    report["game_seconds"] = std::round(static_cast<double>(engine::Time::GameTime()) * 1000.0) / 1000.0;
    if (_stalled) report["stalled"] = "game time stood still for " + std::to_string(STALL_FRAMES) + " frames";
    report["laid_pieces_max"] = _laidPiecesMax;
    report["pooled_in_use_max"] = _pooledInUseMax;
    // Measurements of this machine and moment: they differ between two runs of the same flags.
    // The whole frame, then its split: the game alone and the bot's planning.
    std::vector<float> gameCostUs(_frameCostUs.size());
    std::transform(_frameCostUs.begin(), _frameCostUs.end(), _botCostUs.begin(), gameCostUs.begin(),
                   [](float frame, float bot) { return std::max(frame - bot, 0.0f); });
    nlohmann::ordered_json frameCost = CostSummary(_frameCostUs);
    frameCost["game"] = CostSummary(gameCostUs);
    frameCost["bot"] = CostSummary(_botCostUs);
    report["frame_cost_us"] = frameCost;
    report["peak_rss_kb"] = PeakRssKb();
    report["rss_kb_by_minute"] = _rssByMinute;
    report["powerups"] = nlohmann::ordered_json::parse(_powerups.ToJson());
    // Every credit and debit of coins, keys (gems) and character tokens by source, and what was bought.
    report["economy"] = nlohmann::ordered_json::parse(EconomyLedger::Shared().ToJson());
    report["purchases"] = nlohmann::ordered_json::parse(EconomyLedger::Shared().PurchasesJson());
    report["missions"] = nlohmann::ordered_json::parse(_missions.ToJson());
    // What the player owns and has done as the session ends.
    report["profile"] = nlohmann::ordered_json::parse(ProfileReport::Summary(GameDataInfo::Instance()));
    return report.dump(2) + "\n";
}

bool AutoplaySession::WriteReport(const std::string& path, std::string& error) {
    const std::string text = ReportText();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return (error = "cannot open \"" + path + "\" for writing", false);
    out << text;
    out.close();
    if (!out) return (error = "cannot write \"" + path + "\"", false);
    return true;
}

} // namespace lanebound

// Run records from the game's events; the statistics are read once, when the run ends.
#include "bot/RunRecorder.h"

#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameStats.h"
#include "game/Revive.h"
#include "player/Character.h"
#include "track/TrackPiece.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace lanebound {

namespace {

const char* CauseName(BasePlayer::CriticalHitType type) {
    switch (type) {
    case BasePlayer::CriticalHitType::HitObstacle: return "HitObstacle";
    case BasePlayer::CriticalHitType::DoubleStumble: return "DoubleStumble";
    case BasePlayer::CriticalHitType::MovingTrain: return "MovingTrain";
    case BasePlayer::CriticalHitType::FallIntoWater: return "FallIntoWater";
    case BasePlayer::CriticalHitType::None: break;
    }
    return "None";
}

} // namespace

RunRecorder::RunRecorder() = default;

RunRecorder::~RunRecorder() {
    Game::OnGameStarted.Unsubscribe(&_started);
    if (Character* c = _character.Get()) c->OnCriticalHit.Unsubscribe(&_hit);
    if (EndlessManager* m = _manager.Get()) {
        m->OnGameOver.Unsubscribe(&_over);
        m->OnRunBanked.Unsubscribe(&_banking);
    }
    if (Revive* r = _revive.Get()) r->OnRevive.Unsubscribe(&_revived);
}

void RunRecorder::Attach() {
    if (!_started) _started = Game::OnGameStarted.Subscribe([this] { OnStarted(); });
    if (!_character.Get()) {
        if (Character* c = Character::Instance()) {
            _character.Reset(c);
            _hit = c->OnCriticalHit.Subscribe([this, c](BasePlayer::CriticalHitType type) {
                if (!_inRun || _runs.empty()) return;
                Run& run = _runs.back();
                run.death = CauseName(type);
                const TrackPiece* piece = c->GetOnTrackPiece();
                run.piece = piece ? piece->gameObject().Name() : std::string();
                run.obstacle = _lastObstacle;
            });
        }
    }
    if (!_manager.Get()) {
        if (EndlessManager* m = EndlessManager::Instance()) {
            _manager.Reset(m);
            _over = m->OnGameOver.Subscribe([this](GameStats* stats) { OnGameOver(stats); });
            _banking = m->OnRunBanked.Subscribe([this](GameStats* stats) {
                ++_banked;
                // A coin still on its way in (pulled by the magnet, passed while falling) after the
                // fatal hit is banked too: the run lists the coins the profile got.
                if (stats && !_runs.empty()) _runs.back().coins = stats->coins();
            });
        }
    }
    if (!_revive.Get()) {
        if (Revive* r = Revive::Instance()) {
            _revive.Reset(r);
            _revived = r->OnRevive.Subscribe([this] {
                if (!_inRun || _runs.empty()) return;
                Run& run = _runs.back();
                ++run.revives;
                // The run goes on: the hit that was to end it is not its end after all.
                if (_dead) {
                    _dead = false;
                    --_finished;
                    run.death = "none";
                    run.piece.clear();
                    run.obstacle.clear();
                }
            });
        }
    }
}

void RunRecorder::OnStarted() {
    // A run that died stays open for a revive until the next one starts.
    if (_inRun && !_dead) return;
    _dead = false;
    _inRun = true;
    _startTime = engine::Time::GameTime();
    _runs.push_back(Run{});
    _runs.back().death = "none";
}

void RunRecorder::Fill(Run& run, const GameStats* stats) const {
    run.seconds = engine::Time::GameTime() - _startTime;
    if (!stats) return;
    run.meters = static_cast<int>(std::lround(stats->meters));
    run.score = stats->score();
    run.coins = stats->coins();
    run.keys = stats->gemsPickup();
    run.pickups = stats->pickedUpPowerups();
}

void RunRecorder::OnGameOver(GameStats* stats) {
    if (!_inRun || _dead || _runs.empty()) return;
    Run& run = _runs.back();
    Fill(run, stats);
    // A second stumble ends the run through the manager alone, with no hit of the runner's.
    const EndlessManager* manager = _manager.Get();
    if (run.death == "none" && manager) run.death = CauseName(manager->hitType);
    if (run.piece.empty()) {
        const Character* c = _character.Get();
        const TrackPiece* piece = c ? c->GetOnTrackPiece() : nullptr;
        if (piece) run.piece = piece->gameObject().Name();
        run.obstacle = _lastObstacle;
    }
    _dead = true;
    ++_finished;
}

void RunRecorder::Finish() {
    if (!_inRun || _runs.empty()) return;
    _inRun = false;
    if (_dead) return; // already filled at its fatal hit
    Run& run = _runs.back();
    Fill(run, GameStats::Instance());
    run.death = "none";
    run.piece.clear();
    run.obstacle.clear();
}

} // namespace lanebound

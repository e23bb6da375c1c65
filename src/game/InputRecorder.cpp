/*
 * Listens to the game's events and builds one InputRecord per run. A game start clears the record
 * and opens recording, player inputs are appended with their run frame, and either FinishRace or
 * the return to the top menu closes it. The recording flag ties these together: once it is down,
 * inputs and menu changes are ignored until the next start.
 */
#include "game/InputRecorder.h"

#include "game/Game.h"
#include "game/RaceCourses.h"
#include "game/RaceManager.h"
#include "profile/GameDataInfo.h"

#include "engine/scene/InstanceCache.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"

namespace lanebound {

InputRecorder* InputRecorder::Instance() {
    static engine::InstanceCache<InputRecorder> cache;
    return cache.Get();
}

void InputRecorder::Start() {
    Game* game = Game::Instance();
    if (!game) return;
    _game.Reset(game);
    _startHandle = Game::OnGameStarted.Subscribe([this] { OnRunStarted(); });
    _inputHandle = game->OnPlayerInput.Subscribe([this](InputRecord::Kind kind) { OnInput(kind); });
    _menuHandle = game->IsInTopMenu.OnChange.Subscribe([this](bool inTopMenu) { OnTopMenu(inTopMenu); });
}

void InputRecorder::OnDestroy() {
    // The start event is static and can be left without a game; the other two belong to the game
    // object, so they are touched only while it is alive.
    Game::OnGameStarted.Unsubscribe(&_startHandle);
    if (Game* game = _game.Get()) {
        game->OnPlayerInput.Unsubscribe(&_inputHandle);
        game->IsInTopMenu.OnChange.Unsubscribe(&_menuHandle);
    }
}

void InputRecorder::OnRunStarted() {
    Game* game = _game.Get();
    if (!game) return;
    _record = InputRecord();
    _recording = true;
    _record.character = std::to_string(static_cast<int>(GameDataInfo::Instance().currentCharacter()));
    _record.runner = "You";
    // A race that has no course is recorded as an endless run.
    const RaceManager* race = game->IsInRaceGame() ? RaceManager::Instance() : nullptr;
    if (race && race->Course()) {
        _record.mode = "race";
        _record.course = race->Course()->id;
        _record.seed = race->Course()->seed;
    } else {
        _record.mode = "endless";
        _record.course = "endless";
    }
}

void InputRecorder::OnInput(InputRecord::Kind kind) {
    Game* game = _game.Get();
    if (!_recording || !game || !game->IsInGame.Get()) return;
    _record.inputs.push_back({game->RunFrame(), kind});
}

InputRecord InputRecorder::FinishRace(int frame, int ms) {
    _recording = false;
    _record.finishFrame = frame;
    _record.finishMs = ms;
    // The record is returned whether or not it was fast enough to be kept.
    RaceCourses::KeepOwn(_record);
    return _record;
}

void InputRecorder::OnTopMenu(bool inTopMenu) {
    if (!inTopMenu || !_recording) return;
    _recording = false;
    // A race left before its finish line gets here still recording, and its record is not written.
    if (_record.mode != "endless") return;
    if (engine::DataFolder* folder = world().FindService<engine::DataFolder>()) folder->WriteText(ENDLESS_FILE, _record.ToText() + "\n");
}

} // namespace lanebound

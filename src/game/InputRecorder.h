// Records the player's inputs of every run (InputRecord): from a run's start every swipe and
// double tap the character state receives, with its run frame. A finished race is kept among the
// player's best on its course (RaceCourses); an endless run's record is written when it ends
// (Races/endless-last.json).
#pragma once

#include "game/InputRecord.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace lanebound {

class Game;

class InputRecorder : public engine::Component {
public:
    static constexpr const char* ENDLESS_FILE = "Races/endless-last.json";

    // The scene's recorder, found on first use and cached.
    static InputRecorder* Instance();

    void Start() override;
    void OnDestroy() override;

    // The run in progress (or the last one).
    const InputRecord& Current() const { return _record; }
    // The race crossed its finish line at the run frame and race clock given: the record is
    // complete, kept among the player's own when fast enough, and returned.
    InputRecord FinishRace(int frame, int ms);

private:
    void OnRunStarted();
    void OnInput(InputRecord::Kind kind);
    void OnTopMenu(bool inTopMenu);

    InputRecord _record;
    bool _recording = false;
    engine::WeakRef<Game> _game;
    engine::EventHandle _startHandle = 0;
    engine::EventHandle _inputHandle = 0;
    engine::EventHandle _menuHandle = 0;
};

} // namespace lanebound

/*
 * Runs a race from its setup to its result screen. StartNewGame picks the course, seeds the shared
 * random generator and lays the track; Intro plays the start clip and sets the game running; the
 * runner's finish event leads to HandleFinishRace, which stores the record, results and coins
 * before the timed return to the menu. ClearOtherCharacter undoes the setup: opponents, finish
 * line, course and random seed. The course in force doubles as the sign that the random generator
 * was reseeded.
 */
#include "game/RaceManager.h"

#include "game/Game.h"
#include "game/GameScreens.h"
#include "game/GameSounds.h"
#include "game/GameStats.h"
#include "game/InputRecorder.h"
#include "game/RacePlayer.h"
#include "game/Running.h"
#include "platform/ZorvelSdk.h"
#include "player/CameraCulling.h"
#include "player/Character.h"
#include "profile/GameDataInfo.h"
#include "track/Track.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

#include <algorithm>

namespace lanebound {

namespace {
constexpr const char* BEGIN_RUN_CLIP = "BeginRun";
constexpr float BEGIN_RUN_FADE = 0.2f;
constexpr float FINISH_TO_MENU = 0.7f;
constexpr float WHITE_FLASH = 1.6f;
constexpr int FRAMES_BEFORE_RESULTS = 3;
constexpr float PARKED_Y = -1000.0f;
} // namespace

RaceManager* RaceManager::Instance() {
    static engine::InstanceCache<RaceManager> cache;
    return cache.Get();
}

void RaceManager::Awake() {
    BaseGameManager::Awake();
    if (character) _finishHandle = character->OnFinishLine.Subscribe([this] { HandleFinishRace(); });
    if (finishLine) finishLine->SetActive(false);
}

void RaceManager::OnDestroy() {
    // Unsubscribes only if the runner now in the scene is the one subscribed to, so a stored
    // pointer to a destroyed runner is not followed.
    if (Character* runner = Character::Instance(); runner && runner == character) runner->OnFinishLine.Unsubscribe(&_finishHandle);
}

RacePlayer* RaceManager::Character1() const { return character1.Get(); }
RacePlayer* RaceManager::Character2() const { return character2.Get(); }

// Track units per meter times the course length: at 8 units a 1200 meter course ends at z 9600.
// Without a course the result is 0.
float RaceManager::FinishZ() const {
    const float perMeter = game ? game->distancePerMeter : 8.0f;
    return _course ? static_cast<float>(_course->meters) * perMeter : 0.0f;
}

// A course set beforehand wins; otherwise the list is taken in turn. With three courses and three
// races started, 3 % 3 gives the first course again.
std::optional<RaceCourse> RaceManager::NextCourse() const {
    if (_nextCourse) return _nextCourse;
    const std::vector<RaceCourse>& courses = RaceCourses::All();
    if (courses.empty()) return std::nullopt;
    return courses[static_cast<std::size_t>(_racesStarted) % courses.size()];
}

void RaceManager::StartNewGame() {
    GameSounds::Current().Loop(LoopType::raceStart, false);
    TakeCollaborators();
    _finished = false;
    _results.clear();
    _course = NextCourse();
    // The choice holds for one race, and that race still advances the rotation through the count
    // below.
    _nextCourse.reset();
    if (!_course) engine::Log::Error("A race starts without a course: Race/Courses.json lists none; it runs on the endless track");
    ++_racesStarted;
    if (!_course) return;
    // Everything the race draws comes from the course's seed; the menus go on from where they were.
    _sharedAfterRace = engine::Random::Shared().NextBits();
    // The draw above has to come before this reseed: ClearOtherCharacter seeds the generator with
    // it afterwards, so the menus do not repeat the course's sequence.
    engine::Random::Shared().Seed(_course->seed);
    if (track) {
        track->DeactivateTrackPieces();
        // The course seed goes in before LayTrackPieces, so the first pieces already come from it.
        track->SetCourseSeed(_course->seed);
        track->Restart();
        // A race has no tutorial, however new the player.
        track->firstTrackPiece = false;
        track->SetRunningOnTutorialTrack(false);
        track->LayTrackPieces(0.0f);
    }
    if (finishLine) {
        finishLine->transform().SetPosition({0.0f, 0.0f, FinishZ()});
        finishLine->SetActive(true);
    }
}

engine::Routine RaceManager::TopMenu() {
    GameSounds::Current().Loop(LoopType::race, true);
    co_yield engine::Routine::NextFrame;
}

engine::Routine RaceManager::Intro() {
    GameSounds::Current().Loop(LoopType::race, false);
    if (GameStats* stats = GameStats::Instance()) stats->Reset();
    co_yield engine::Routine::NextFrame;
    // Stays 0 when there is no animation or no such clip, and the intro then goes straight on to
    // the run.
    float t = 0.0f;
    if (characterAnimation) {
        if (engine::AnimationState* clip = (*characterAnimation)[BEGIN_RUN_CLIP]) {
            clip->speed = 1.0f;
            characterAnimation->CrossFade(BEGIN_RUN_CLIP, BEGIN_RUN_FADE);
            t = clip->Length();
        }
    }
    while (t > 0.0f) {
        co_yield engine::Routine::NextFrame;
        t -= engine::Time::DeltaTime();
    }
    // The opponents restart in the same step that takes the start time and sets the game running,
    // so both sides begin together and the clip's length is not counted.
    if (RacePlayer* body = character1.Get()) body->Restart();
    if (RacePlayer* body = character2.Get()) body->Restart();
    GameScreens::Current().ReleaseGetButton();
    fixedStartTime = engine::Time::GameTime();
    if (game) game->ChangeState(game->Running());
}

void RaceManager::HandleFinishRace() {
    // Lets one finish through per race, so a repeated event cannot bank the coins or store the
    // record twice.
    if (_finished || !game || !game->IsInRaceGame() || !game->IsInGame.Get()) return;
    _finished = true;
    // The cast cuts off the fraction: 83.4567 seconds becomes 83456 ms.
    const int ms = static_cast<int>(GetFixedDuration() * 1000.0f);
    if (InputRecorder* recorder = InputRecorder::Instance()) {
        _lastRecord = recorder->FinishRace(game->RunFrame(), ms);
    } else {
        // Without a recorder the result still needs a frame and a time; this record has no course
        // and is not kept among the player's best.
        _lastRecord = InputRecord();
        _lastRecord.finishFrame = game->RunFrame();
        _lastRecord.finishMs = ms;
    }
    // Needs the record filled in above, and runs while the opponents' bodies still exist; the
    // results are copies, so they outlast ClearOtherCharacter.
    CollectResults();
    const GameStats* stats = GameStats::Instance();
    _coinsBanked = stats ? stats->coins() : 0;
    GameDataInfo::Instance().AddCoins(_coinsBanked);
    StartRoutine(FinishRace());
    OnRaceFinished.Invoke();
}

void RaceManager::CollectResults() {
    _results.clear();
    _results.push_back({"You", _lastRecord.character, _lastRecord.finishMs, true});
    for (RacePlayer* body : {character1.Get(), character2.Get()}) {
        if (!body) continue;
        const InputRecord* record = body->Record();
        // One still running is given its recorded time, but never one ahead of the player's.
        int ms = body->HasFinished() ? body->finishMs : (record ? record->finishMs : -1);
        // With the player at 60000, an opponent still running with a recorded 58000 gets 60001,
        // while a recorded 62000 stands. One without a record starts from -1 and also gets 60001.
        if (!body->HasFinished()) ms = std::max(ms, _lastRecord.finishMs + 1);
        _results.push_back({body->displayName, record ? record->character : std::string(), ms, false});
    }
    // The player was added first and the sort is stable, so an equal time ranks the player ahead.
    std::stable_sort(_results.begin(), _results.end(), [](const Result& a, const Result& b) { return a.finishMs < b.finishMs; });
}

//   finish      the white flash; 0.7 s of running on
//   then        the menu sequence (opponents removed), and the result screen's hand-over
engine::Routine RaceManager::FinishRace() {
    // The end is fixed in game time, so the wait does not depend on the frame rate.
    const float end = engine::Time::GameTime() + FINISH_TO_MENU;
    if (CameraCulling* culling = world().FindObjectOfType<CameraCulling>()) culling->SetToWhiteAndThenBack(WHITE_FLASH);
    while (engine::Time::GameTime() < end) co_yield engine::Routine::NextFrame;
    if (game) game->StartTopMenu();
    StartRoutine(DelayGameOverScreen());
}

engine::Routine RaceManager::DelayGameOverScreen() {
    ZorvelSdk::Instance().ShowAd();
    for (int i = 0; i < FRAMES_BEFORE_RESULTS; ++i) co_yield engine::Routine::NextFrame;
    GameScreens::Current().RaceGameOver();
}

void RaceManager::HandleCancelRace() {
    // A finish sequence still waiting would otherwise open the menu again and bring up the
    // results.
    StopAllRoutines();
    if (game) game->StartTopMenu();
}

void RaceManager::SetOtherCharacter(RacePlayer* body, SingleRaceHandleData data, int id) {
    // The record is handed over before the data is moved into its slot, because the move may leave
    // it empty.
    if (body) body->SetRecord(data.record);
    // Id 0 fills the first slot and any other id the second; a null body leaves its slot empty.
    if (id == 0) {
        player1 = std::move(data);
        character1.Reset(body);
    } else {
        player2 = std::move(data);
        character2.Reset(body);
    }
}

void RaceManager::ClearOtherCharacter() {
    player1 = {};
    player2 = {};
    for (engine::WeakRef<RacePlayer>* slot : {&character1, &character2}) {
        // The slots hold weak references, so a body already destroyed reads as null and is
        // skipped.
        if (RacePlayer* body = slot->Get()) world().Destroy(body->gameObject());
        slot->Reset();
    }
    if (finishLine) finishLine->SetActive(false);
    // Only a race with a course reseeded the generator. Resetting the course here makes a second
    // call leave the random sequence alone.
    if (_course) {
        engine::Random::Shared().Seed(_sharedAfterRace);
        _course.reset();
    }
    if (track) track->SetCourseSeed(std::nullopt);
}

} // namespace lanebound

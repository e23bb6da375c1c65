// A small headless scene for the runner's tests: flat ground, lane markers 20 units apart with the
// middle lane at x = 0, the runner built from its template, the chase camera, the run flow, and
// helpers to place obstacles of the contact vocabulary, inject swipes and record the runner's events.
#pragma once

#include "assembly/AllGameTypes.h"
#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameStats.h"
#include "game/RaceManager.h"
#include "game/Revive.h"
#include "game/Running.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "player/Speed.h"
#include "player/SpeedManager.h"
#include "powerups/Helmet.h"
#include "track/Track.h"

#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerNames.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lanebound::runner_test {

// Physics layers of the vocabulary, named before anything looks them up.
constexpr int HIT_BOUNCE_ONLY = 8;
constexpr int KEEP_ON_HELMET = 9;
constexpr int CHARACTER = 10;
constexpr int OBSTACLE = 12;

inline void NameLayers() {
    engine::LayerNames& names = engine::LayerNames::Shared();
    names.SetName(HIT_BOUNCE_ONLY, "HitBounceOnly");
    names.SetName(KEEP_ON_HELMET, "KeepOnHelmet");
    names.SetName(CHARACTER, "Character");
    names.SetName(11, "3DGUI");
    names.SetName(OBSTACLE, "Obstacle");
    names.SetName(16, "TrackGround");
}

// The track with its lane markers, laying nothing: the scene's boxes are the world.
struct FlatTrack : Track {
    void Restart() override {}
    void LayTrackPieces(float /*characterZ*/) override {}
    void DeactivateTrackPieces() override {}
};

// Every runner event as a line of text, in the order raised.
struct EventLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    bool Has(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }
    void Clear() { lines.clear(); }
};

inline const char* Name(BasePlayer::StumbleType t) {
    const char* names[] = {"Normal", "Bush", "Side"};
    return names[static_cast<int>(t)];
}
inline const char* Name(BasePlayer::StumbleHorizontalHit h) {
    const char* names[] = {"Left", "LeftCorner", "Center", "RightCorner", "Right"};
    return names[static_cast<int>(h)];
}
inline const char* Name(BasePlayer::StumbleVerticalHit v) {
    const char* names[] = {"Upper", "Middle", "Lower"};
    return names[static_cast<int>(v)];
}
inline const char* Name(BasePlayer::CriticalHitType c) {
    const char* names[] = {"HitObstacle", "DoubleStumble", "MovingTrain", "FallIntoWater", "None"};
    return names[static_cast<int>(c)];
}

class RunnerScene {
public:
    static constexpr float LANE = 20.0f;
    static constexpr glm::vec2 CENTRE{270.0f, 480.0f};

    RunnerScene() {
        NameLayers();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // Everything the runner template names (its rendering, sounds and pickup effects included).
        RegisterAllGameTypes(engine::ComponentRegistry::Shared());
        engine::EngineConfig config;
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;
        engineInstance = std::make_unique<engine::Engine>(config, std::make_unique<engine::NullPlatform>(1.0f / 60.0f));
        engine::World& w = world();
        w.BeginBuild();
        auto& cameraObject = w.CreateGameObject("ChaseCamera");
        cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        camera = &cameraObject.AddComponent<engine::Camera>();
        characterCamera = &cameraObject.AddComponent<CharacterCamera>();
        engine::GameObject* runner = w.Get<engine::SceneLoader>().Instantiate("Templates/Runner");
        character = runner ? runner->GetComponent<Character>() : nullptr;
        auto& left = w.CreateGameObject("TrackLeft");
        left.transform().SetPosition({-LANE, 0.0f, 0.0f});
        auto& right = w.CreateGameObject("TrackRight");
        right.transform().SetPosition({LANE, 0.0f, 0.0f});
        auto& flow = w.CreateGameObject("Flow");
        track = &flow.AddComponent<FlatTrack>();
        track->trackLeft = &left.transform();
        track->trackRight = &right.transform();
        speedManager = &flow.AddComponent<SpeedManager>();
        running = &flow.AddComponent<Running>();
        endless = &flow.AddComponent<EndlessManager>();
        flow.AddComponent<RaceManager>();
        flow.AddComponent<Revive>();
        helmet = &flow.AddComponent<Helmet>();
        game = &w.CreateGameObject("Game").AddComponent<Game>();
        Box("Ground", "Ground", 0, {0.0f, -5.0f, 3000.0f}, {200.0f, 10.0f, 7000.0f}, false);
        w.EndBuild();
    }

    engine::World& world() { return engineInstance->world(); }
    engine::Input& input() { return world().Get<engine::Input>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engineInstance->Frame();
    }
    // Steps whole frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    // Steps frames until `done` holds (at most `limit` seconds); true when it did.
    template <typename Condition>
    bool Until(Condition done, float limit = 30.0f) {
        for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Starts an endless run through the game's own flow and steps until the running state is current.
    void StartRun() {
        Frames(2);
        game->SetGameManager(true);
        game->StartNewRun(false);
        for (int i = 0; i < 600 && !game->IsInRunningMode(); ++i) Frames(1);
        // Settled on the ground.
        Frames(3);
    }

    // A swipe that the game recognises two frames from now; steps the whole gesture (5 frames).
    void Swipe(SwipeDir dir) {
        SwipeStart(dir);
        Frames(5);
    }
    void SwipeStart(SwipeDir dir) {
        const glm::vec2 drags[] = {{0, 150}, {0, -150}, {-150, 0}, {150, 0}};
        input().InjectSwipe(CENTRE, CENTRE + drags[static_cast<int>(dir)], 3);
    }

    engine::BoxCollider& Box(const std::string& name, const std::string& tag, int layer, glm::vec3 center,
                             glm::vec3 size, bool trigger) {
        auto& object = world().CreateGameObject(name);
        object.SetTag(tag);
        object.SetLayer(layer);
        object.transform().SetPosition(center);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }

    // Records the runner's events into log.
    void Record() {
        Character& c = *character;
        c.OnChangeTrack.Subscribe([this](BasePlayer::OnChangeTrackDirection d) {
            log.Add(d == BasePlayer::OnChangeTrackDirection::Left ? "ChangeTrack(Left)" : "ChangeTrack(Right)");
        });
        c.OnJump.Subscribe([this] { log.Add("Jump"); });
        c.OnRoll.Subscribe([this] { log.Add("Roll"); });
        c.OnHangtime.Subscribe([this] { log.Add("Hangtime"); });
        c.OnLanding.Subscribe([this](engine::Transform&) { log.Add("Landing"); });
        c.OnStumble.Subscribe([this](BasePlayer::StumbleType t, BasePlayer::StumbleHorizontalHit h,
                                     BasePlayer::StumbleVerticalHit v, const std::string& name) {
            log.Add(std::string("Stumble(") + Name(t) + "," + Name(h) + "," + Name(v) + "," + name + ")");
        });
        c.OnCriticalHit.Subscribe([this](BasePlayer::CriticalHitType t) { log.Add(std::string("CriticalHit(") + Name(t) + ")"); });
        c.OnHaloStart.Subscribe([this](engine::GameObject*) { log.Add("HaloStart"); });
        c.OnHaloEnd.Subscribe([this] { log.Add("HaloEnd"); });
        c.OnHitByTrain.Subscribe([this] { log.Add("HitByTrain"); });
        c.OnPassedObstacle.Subscribe([this](Character::ObstacleType t) { log.Add("PassedObstacle(" + std::to_string(static_cast<int>(t)) + ")"); });
        c.OnEndStumble.Subscribe([this] { log.Add("EndStumble"); });
    }

    std::unique_ptr<engine::Engine> engineInstance;
    engine::Camera* camera = nullptr;
    CharacterCamera* characterCamera = nullptr;
    Character* character = nullptr;
    FlatTrack* track = nullptr;
    SpeedManager* speedManager = nullptr;
    Running* running = nullptr;
    EndlessManager* endless = nullptr;
    Helmet* helmet = nullptr;
    Game* game = nullptr;
    EventLog log;
};

} // namespace lanebound::runner_test

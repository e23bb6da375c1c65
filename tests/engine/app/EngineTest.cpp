// The order of one frame as a contract: what runs in which phase, where a routine started
// mid-frame takes its steps, and how long an object destroyed during a frame stays valid.
#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::FramePhase;

std::vector<std::string> notes;

constexpr std::array ALL_PHASES{FramePhase::Input,     FramePhase::Update, FramePhase::Routines, FramePhase::Physics,
                                FramePhase::LateUpdate, FramePhase::Animation, FramePhase::Audio, FramePhase::UI,
                                FramePhase::Render,    FramePhase::EndOfFrame};

const char* PhaseName(FramePhase phase) {
    constexpr std::array names{"Input", "Update", "Routines", "Physics", "LateUpdate",
                               "Animation", "Audio", "UI", "Render", "EndOfFrame"};
    return names[static_cast<std::size_t>(phase)];
}

// Notes the frame count the platform's events arrive in, and when the frame is shown.
struct RecordingPlatform : engine::NullPlatform {
    void PollEvents(engine::World&) override { notes.push_back("events of frame " + std::to_string(engine::Time::FrameCount())); }
    void Present() override { notes.push_back("present"); }
};

// A service-like listener that notes each phase it is called for, or runs a probe there.
struct PhaseListener : engine::FrameListener {
    explicit PhaseListener(std::string name) : name(std::move(name)) {}
    void OnFramePhase(FramePhase phase) override {
        if (probe) {
            probe(phase);
        } else {
            notes.push_back(name + " " + PhaseName(phase));
        }
    }
    std::string name;
    std::function<void(FramePhase)> probe;
};

// Frame 1: starts, and starts a routine from Update. Frame 2: destroys its own object in LateUpdate.
struct Recorder : engine::Component {
    void Start() override { notes.push_back("Start"); }
    void Update() override {
        notes.push_back("Update");
        if (engine::Time::FrameCount() == 1) StartRoutine(TwoSteps());
    }
    void LateUpdate() override {
        notes.push_back("LateUpdate");
        if (engine::Time::FrameCount() == 2) world().Destroy(gameObject());
    }
    void OnDestroy() override { notes.push_back("OnDestroy"); }
    engine::Routine TwoSteps() {
        notes.push_back("routine step 1");
        co_yield engine::Routine::NextFrame;
        notes.push_back("routine step 2");
    }
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        notes.clear();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::EngineConfig config;
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;
        engineInstance = std::make_unique<engine::Engine>(config, std::make_unique<RecordingPlatform>());
    }
    ~EngineTest() override {
        for (PhaseListener* listener : {&a, &b, &probe}) engineInstance->RemoveFrameListener(listener);
    }

    engine::World& world() { return engineInstance->world(); }
    // The notes of one frame.
    std::vector<std::string> Frame() {
        notes.clear();
        engineInstance->Frame();
        return notes;
    }

    std::unique_ptr<engine::Engine> engineInstance;
    PhaseListener a{"a"};
    PhaseListener b{"b"};
    PhaseListener probe{"probe"};
};

} // namespace

// Input → updates → routines → physics → late updates → animation, audio, UI → render →
// destruction; listeners of one phase run in the order they registered (services: install order).
// A routine takes its first step inside StartRoutine and its next one in the following frame's
// Routines phase, never twice in the frame that started it.
TEST_F(EngineTest, PhasesRunInTheFrameOrder) {
    world().CreateGameObject("recorder").AddComponent<Recorder>();
    for (FramePhase phase : ALL_PHASES) engineInstance->AddFrameListener(phase, &a);
    engineInstance->AddFrameListener(FramePhase::Update, &b);

    EXPECT_EQ(Frame(), (std::vector<std::string>{
                           "events of frame 1", "a Input",
                           "Start", "Update", "routine step 1", "a Update", "b Update",
                           "a Routines",
                           "a Physics",
                           "LateUpdate", "a LateUpdate",
                           "a Animation", "a Audio", "a UI",
                           "a Render", "present",
                           "a EndOfFrame",
                       }));
    EXPECT_EQ(Frame(), (std::vector<std::string>{
                           "events of frame 2", "a Input",
                           "Update", "a Update", "b Update",
                           "routine step 2", "a Routines",
                           "a Physics",
                           "LateUpdate", "a LateUpdate",
                           "a Animation", "a Audio", "a UI",
                           "a Render", "present",
                           "OnDestroy", "a EndOfFrame",
                       }));
    EXPECT_EQ(world().FindGameObject("recorder"), nullptr);
}

// An object or a lone component destroyed in Update is still in memory for every later phase of
// the frame (no further Update or LateUpdate reaches it), and is freed before EndOfFrame.
TEST_F(EngineTest, WhatIsDestroyedDuringAFrameStaysValidUntilItsEnd) {
    struct Victim : engine::Component {
        void LateUpdate() override { notes.push_back("victim LateUpdate"); }
    };
    struct Killer : engine::Component {
        void Update() override {
            if (engine::Time::FrameCount() != 2) return;
            world().Destroy(objectVictim->gameObject());
            world().Destroy(*loneVictim);
        }
        Victim* objectVictim = nullptr;
        Victim* loneVictim = nullptr;
    };
    auto& killer = world().CreateGameObject("killer").AddComponent<Killer>();
    killer.objectVictim = &world().CreateGameObject("victim").AddComponent<Victim>();
    killer.loneVictim = &killer.gameObject().AddComponent<Victim>();
    const std::weak_ptr<const void> objectLife = killer.objectVictim->LifeToken();
    const std::weak_ptr<const void> loneLife = killer.loneVictim->LifeToken();
    probe.probe = [&](FramePhase phase) {
        const bool valid = !objectLife.expired() && !loneLife.expired();
        notes.push_back(std::string(PhaseName(phase)) + (valid ? " valid" : " freed"));
        if (valid) {
            EXPECT_EQ(killer.objectVictim->gameObject().Name(), "victim");
        }
    };
    for (FramePhase phase : ALL_PHASES) engineInstance->AddFrameListener(phase, &probe);
    Frame();

    EXPECT_EQ(Frame(), (std::vector<std::string>{"events of frame 2", "Input valid", "Update valid", "Routines valid",
                                                 "Physics valid", "LateUpdate valid", "Animation valid", "Audio valid",
                                                 "UI valid", "Render valid", "present", "EndOfFrame freed"}));
    EXPECT_TRUE(killer.IsActiveAndEnabled());
}

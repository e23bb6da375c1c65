#include "game/LoadScene.h"

#include "game/GlobalInit.h"
#include "platform/ZorvelSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataRefusals.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

namespace {
// The load's progress past which the host's splash screen is hidden.
constexpr float HIDE_SPLASH_PROGRESS = 0.6f;
} // namespace

bool LoadScene::LoadingFinished() {
    if (finished) return true;
    engine::World* world = engine::World::Current();
    return !world || !world->FindObjectOfType<LoadScene>(true);
}

float LoadScene::BarValue(float progress, float loadingTime, float wait) {
    const float s = progress + GlobalInit::CopyCountRate + (wait > 0.0f ? loadingTime / wait : 0.0f);
    return s <= 1.75f ? 0.25f * s : 0.45f * s - 0.35f;
}

float LoadScene::Progress() const { return BarValue(progress, loadingTime, wait); }

void LoadScene::Awake() {
    SetBar(0.0f);
    global = world().FindObjectOfType<GlobalInit>(true);
}

void LoadScene::Start() {
    async = world().Get<engine::SceneLoader>().LoadAsync(scene, [this](engine::Scene* loaded) {
        if (!loaded) engine::DataRefusals::Refuse(scene, "the scene could not be loaded");
    });
    StartRoutine(ProgressRoutine());
}

void LoadScene::SetBar(float value) {
    if (slider) slider->SetFillAmount(value);
}

engine::Routine LoadScene::ProgressRoutine() {
    // The bar shows every frame's progress, the last one's too, since a quick load may take only
    // a frame or two.
    for (;;) {
        progress = async->Progress();
        if (progress > HIDE_SPLASH_PROGRESS) HideSplash();
        SetBar(Progress());
        if (async->IsDone() && !(global && !global->IsDestroyed() && global->Copying())) break;
        loadingTime += engine::Time::DeltaTime();
        co_yield engine::Routine::NextFrame;
    }
    if (async->Failed()) co_return;
    // A load quicker than the splash threshold still hides the splash.
    HideSplash();
    finished = true;
    co_yield engine::Routine::NextFrame;
    world().Destroy(gameObject());
}

void LoadScene::HideSplash() {
    if (!stopsplash) return;
    stopsplash = false;
    ZorvelSdk::Instance().HideSplash();
}

} // namespace lanebound

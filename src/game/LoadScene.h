// The loading screen: loads the game scene beside the loading scene over several frames behind a
// progress bar, hides the host's splash screen part-way, and removes itself once the game scene
// is up. The screen controller waits for it before it shows the main menu.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class SceneLoadOperation;
class UISprite;
} // namespace engine

namespace lanebound {

class GlobalInit;

class LoadScene : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    // The bar's value: s = progress + copy share + loadingTime / wait; 0.25 s up to s = 1.75,
    // faster (0.45 s - 0.35) above, so the last part of the bar moves quicker.
    float Progress() const;
    static float BarValue(float progress, float loadingTime, float wait);

    // Scene loading is complete (stays true once set).
    inline static bool finished = false;
    // Finished, or no loading screen in the running world (the game scene was opened directly).
    static bool LoadingFinished();

    // Scene-set.
    std::string scene = "Scenes/Game";
    engine::UISprite* slider = nullptr;
    engine::GameObject* background = nullptr;
    // Seconds of loading that count as one whole unit of the bar's time share.
    float wait = 1.0f;

    float progress = 0.0f;
    float loadingTime = 0.0f;
    bool stopsplash = true;

private:
    engine::Routine ProgressRoutine();
    void SetBar(float value);
    // Once: the host's splash screen goes.
    void HideSplash();

    std::shared_ptr<engine::SceneLoadOperation> async;
    GlobalInit* global = nullptr;
};

} // namespace lanebound

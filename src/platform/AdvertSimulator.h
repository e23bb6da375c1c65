// Our stand-in for the phone host's advert SDK. It answers the bridge's named calls with the
// host's text callbacks: in a window it shows a labelled "advert" overlay for a few seconds of
// real time first (a card over every screen that says what plays); headless it answers at once. The stored setting "AdvertSimulatorNoVideo" = 1
// (or videoAvailable = false) makes it refuse rewarded videos, as a host with none to show.
#pragma once

#include "platform/AdvertHost.h"

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace lanebound {

class AdvertSimulator : public engine::Component, public AdvertHost {
public:
    static constexpr const char* NO_VIDEO_SETTING = "AdvertSimulatorNoVideo";
    // Auto: an overlay when frames are drawn (the desktop game), at once otherwise.
    enum class Mode { Auto, AtOnce, WithOverlay };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Call(const std::string& method) override;
    void OpenUrl(const std::string& url) override;

    // Whether the next answer waits for the overlay.
    bool ShowsOverlay() const;
    // The overlay while an advert "plays" (nullptr otherwise).
    engine::GameObject* Overlay() const { return _overlay; }

    Mode mode = Mode::Auto;
    float overlaySeconds = 3.0f; // real time
    bool videoAvailable = true;
    // Every method the bridge called, in order (for the developer panel and tests).
    std::vector<std::string> calls;

private:
    // Answers at once, or after the overlay with its title and note has shown.
    void Answer(std::vector<std::string> texts, const std::string& label, const std::string& note);
    engine::Routine PlayAdvert(std::vector<std::string> texts, std::string label, std::string note);
    void ShowOverlay(const std::string& label, const std::string& note);
    void HideOverlay();
    static void Send(const std::vector<std::string>& texts);

    engine::GameObject* _overlay = nullptr;
    bool _playing = false;
};

} // namespace lanebound

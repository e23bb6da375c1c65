// The advert simulator: named calls in, host callback texts out, with an overlay in a window.
#include "platform/AdvertSimulator.h"

#include "platform/ZorvelSdk.h"
#include "platform/ZorvelSdkListener.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIRoot.h"

namespace lanebound {

namespace {
constexpr int OVERLAY_DEPTH = 10000; // above every screen
} // namespace

void AdvertSimulator::Awake() {
    if (const auto* store = world().FindService<engine::SettingsStore>()) {
        if (store->GetInt(NO_VIDEO_SETTING, 0) == 1) videoAvailable = false;
    }
}

// A host loads its first video when the application starts.
void AdvertSimulator::Start() {
    if (videoAvailable) Send({"RewardAdLoaded"});
}

void AdvertSimulator::OnDestroy() { ZorvelSdk::Instance().Unbind(this); }

bool AdvertSimulator::ShowsOverlay() const {
    switch (mode) {
    case Mode::AtOnce: return false;
    case Mode::WithOverlay: return overlaySeconds > 0.0f;
    case Mode::Auto: break;
    }
    // Frames are drawn only in the desktop game; headless runs have no render backend.
    const auto* render = world().FindService<engine::RenderSystem>();
    return render && render->Backend() && overlaySeconds > 0.0f;
}

//   "LoadRewardAd"   "RewardAdLoaded" when a video is available (never with an overlay)
//   "ShowRewardAD"   overlay, then "RewardAdShowFinished" and the next "RewardAdLoaded";
//                    refused (logged, no reward) when no video is available
//   "ShowInterAD"    overlay, then "AdClosed"
//   others           recorded only (banner, splash)
void AdvertSimulator::Call(const std::string& method) {
    calls.push_back(method);
    if (method == "LoadRewardAd") {
        if (videoAvailable && !_playing) Send({"RewardAdLoaded"});
    } else if (method == "ShowRewardAD") {
        if (!videoAvailable) {
            engine::Log::Info("Advert simulator: no rewarded video to show.");
            return;
        }
        Answer({"RewardAdShowFinished", "RewardAdLoaded"}, "Video playing…", "Your reward comes when it ends");
    } else if (method == "ShowInterAD") {
        Answer({"AdClosed"}, "Advertisement", "The game goes on in a moment");
    }
}

void AdvertSimulator::OpenUrl(const std::string& url) {
    calls.push_back("OpenUrl " + url);
    engine::Log::Info("Advert simulator: store page " + url);
}

void AdvertSimulator::Answer(std::vector<std::string> texts, const std::string& label, const std::string& note) {
    if (!ShowsOverlay()) {
        Send(texts);
        return;
    }
    // One advert at a time, as on a phone: a request while one plays is dropped.
    if (_playing) return;
    StartRoutine(PlayAdvert(std::move(texts), label, note));
}

// Adverts play in real time: the game is usually paused underneath.
engine::Routine AdvertSimulator::PlayAdvert(std::vector<std::string> texts, std::string label, std::string note) {
    _playing = true;
    ShowOverlay(label, note);
    co_await engine::WaitForRealSeconds(overlaySeconds);
    HideOverlay();
    _playing = false;
    Send(texts);
}

void AdvertSimulator::ShowOverlay(const std::string& label, const std::string& note) {
    HideOverlay();
    engine::UIRoot* root = world().FindObjectOfType<engine::UIRoot>();
    if (!root) {
        engine::GameObject& canvas = world().CreateGameObject("AdvertCanvas");
        world().DontDestroyOnLoad(canvas);
        root = &canvas.AddComponent<engine::UIRoot>();
    }
    // A card over the whole screen, above every screen and popup, that takes every tap while the
    // advert plays.
    _overlay = &world().CreateGameObject("AdvertOverlay", &root->transform());
    _overlay->AddComponent<engine::UIPanel>().depth = OVERLAY_DEPTH;
    auto& shade = world().CreateGameObject("Shade", &_overlay->transform()).AddComponent<engine::UISprite>();
    shade.width = shade.height = 8000.0f;
    shade.color = engine::Color::FromBytes(0x0E, 0x12, 0x1A, 0xF2);
    shade.raycastTarget = true;
    const auto line = [&](const char* name, const std::string& text, float fontSize, float y) {
        engine::GameObject& object = world().CreateGameObject(name, &_overlay->transform());
        object.transform().SetLocalPosition({0.0f, y, 0.0f});
        auto& label = object.AddComponent<engine::UILabel>();
        label.text = text;
        label.fontSize = fontSize;
        label.width = static_cast<float>(root->manualWidth) - 80.0f;
        label.height = fontSize * 1.5f;
        label.depth = 1;
    };
    line("Title", label, 88.0f, 60.0f);
    line("Note", note, 52.0f, -60.0f);
}

void AdvertSimulator::HideOverlay() {
    if (!_overlay) return;
    world().Destroy(*_overlay);
    _overlay = nullptr;
}

void AdvertSimulator::Send(const std::vector<std::string>& texts) {
    ZorvelSdkListener* listener = ZorvelSdkListener::Instance();
    if (!listener) return;
    for (const std::string& text : texts) listener->AdCallBack(text);
}

} // namespace lanebound

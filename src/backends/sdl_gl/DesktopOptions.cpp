// Reading and writing the desktop settings.
#include "backends/sdl_gl/DesktopOptions.h"

#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine::desktop {

namespace {
constexpr const char* ACTION_NAMES[DESKTOP_ACTION_COUNT] = {"SwipeLeft", "SwipeRight", "SwipeUp", "SwipeDown",
                                                            "DoubleTap", "Pause",      "Fullscreen"};
constexpr int MIN_SIZE = 64;
constexpr int MAX_SIZE = 16384;
constexpr int MAX_FRAME_CAP = 1000;
} // namespace

std::optional<RenderScaleSetting> RenderScaleSetting::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text == "auto") return RenderScaleSetting{};
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return RenderScaleSetting{false, std::clamp(value, MIN, 1.0f)};
}

std::string RenderScaleSetting::ToString() const {
    if (automatic) return "auto";
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(fixed));
    return text;
}

std::string DesktopOptions::BindingKey(DesktopAction action) {
    return std::string("Desktop_Key_") + ACTION_NAMES[static_cast<std::size_t>(action)];
}

DesktopOptions DesktopOptions::Load(const SettingsStore& store) {
    DesktopOptions o;
    const auto size = [&](const char* key, int fallback) {
        const int v = store.GetInt(key, fallback);
        return v >= MIN_SIZE && v <= MAX_SIZE ? v : fallback;
    };
    o.width = size("Desktop_WindowWidth", o.width);
    o.height = size("Desktop_WindowHeight", o.height);
    o.fullscreen = store.GetInt("Desktop_Fullscreen", o.fullscreen ? 1 : 0) != 0;
    o.vsync = store.GetInt("Desktop_VSync", o.vsync ? 1 : 0) != 0;
    const int cap = store.GetInt("Desktop_FrameCap", o.frameCap);
    o.frameCap = cap >= 0 && cap <= MAX_FRAME_CAP ? cap : o.frameCap;
    // "auto" or a fraction, written as text or, by a person editing the file, as a plain number.
    const std::string scale = store.GetString("Desktop_RenderScale", "");
    const float scaleNumber = store.GetFloat("Desktop_RenderScale", NAN);
    o.renderScale = RenderScaleSetting::Parse(scale.empty() && std::isfinite(scaleNumber) ? std::to_string(scaleNumber) : scale)
                        .value_or(o.renderScale);
    const float volume = store.GetFloat("Desktop_Volume", o.volume);
    o.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : o.volume;
    for (std::size_t i = 0; i < DESKTOP_ACTION_COUNT; ++i) {
        o.bindings[i] = store.GetString(BindingKey(static_cast<DesktopAction>(i)), o.bindings[i]);
    }
    return o;
}

void DesktopOptions::Save(SettingsStore& store) const {
    store.SetInt("Desktop_WindowWidth", width);
    store.SetInt("Desktop_WindowHeight", height);
    store.SetInt("Desktop_Fullscreen", fullscreen ? 1 : 0);
    store.SetInt("Desktop_VSync", vsync ? 1 : 0);
    store.SetInt("Desktop_FrameCap", frameCap);
    store.SetString("Desktop_RenderScale", renderScale.ToString());
    store.SetFloat("Desktop_Volume", volume);
    for (std::size_t i = 0; i < DESKTOP_ACTION_COUNT; ++i) {
        store.SetString(BindingKey(static_cast<DesktopAction>(i)), bindings[i]);
    }
}

void DesktopOptions::FillMissing(SettingsStore& store) {
    std::vector<std::string> keys{"Desktop_WindowWidth", "Desktop_WindowHeight", "Desktop_Fullscreen",
                                  "Desktop_VSync",       "Desktop_FrameCap",     "Desktop_RenderScale",
                                  "Desktop_Volume"};
    for (std::size_t i = 0; i < DESKTOP_ACTION_COUNT; ++i) keys.push_back(BindingKey(static_cast<DesktopAction>(i)));
    if (std::all_of(keys.begin(), keys.end(), [&](const std::string& key) { return store.HasKey(key); })) return;
    // Stored values read back as themselves, so writing everything only adds what was missing
    // (and replaces values that could not be read).
    Load(store).Save(store);
}

void DesktopOverrides::ApplyTo(DesktopOptions& options) const {
    if (width) options.width = std::clamp(*width, MIN_SIZE, MAX_SIZE);
    if (height) options.height = std::clamp(*height, MIN_SIZE, MAX_SIZE);
    if (fullscreen) options.fullscreen = *fullscreen;
    if (vsync) options.vsync = *vsync;
    if (frameCap) options.frameCap = std::clamp(*frameCap, 0, MAX_FRAME_CAP);
    if (renderScale) options.renderScale = *renderScale;
}

} // namespace engine::desktop

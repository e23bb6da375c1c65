// Reading and writing the desktop settings.
#include "backends/sdl_gl/DesktopOptions.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace engine::desktop {

namespace {
// Moves the desktop settings between a key-value store and a plain options struct. Read starts
// from the defaults, takes over each usable stored value and collects a reason for each numeric or
// scale value it had to replace; Load drops those reasons, while FillMissing logs them and writes
// the result back. Overrides are applied to an options struct afterwards and never touch the
// store, so they are not saved unless the caller saves that struct.
constexpr int MIN_SIZE = 64;
constexpr int MAX_SIZE = 16384;
constexpr int MAX_FRAME_CAP = 1000;
} // namespace

// Accepts "auto" or a number with optional spaces around it, and gives nullopt for the rest. A
// number outside the range is clamped, not refused, so "3" gives 1; Read has to detect that case
// itself.
std::optional<RenderScaleSetting> RenderScaleSetting::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text == "auto") return RenderScaleSetting{};
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "0.75x" is refused. The finite check is needed because
    // from_chars also accepts "nan" and "inf".
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return RenderScaleSetting{false, std::clamp(value, MIN, 1.0f)};
}

std::string RenderScaleSetting::ToString() const {
    if (automatic) return "auto";
    // Six significant digits of any float fit in here, even "-3.40282e+38". That matters because
    // Read also formats stored numbers before they are clamped.
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(fixed));
    return text;
}

std::string DesktopOptions::BindingKey(DesktopAction action) {
    return InputBindings::SettingsKey(action, InputDevice::Keyboard);
}

std::string DesktopOptions::PadBindingKey(DesktopAction action) {
    return InputBindings::SettingsKey(action, InputDevice::Gamepad);
}

DesktopOptions DesktopOptions::Load(const SettingsStore& store) {
    std::vector<std::string> ignored;
    return Read(store, ignored);
}

// Only reads the store. An unusable entry adds one message to unusable and does not stop the rest
// from being read.
DesktopOptions DesktopOptions::Read(const SettingsStore& store, std::vector<std::string>& unusable) {
    DesktopOptions o;
    const auto refuse = [&](const char* key, const std::string& why) {
        unusable.push_back(std::string(key) + " " + why);
    };
    // A stored whole number in [min, max], else the fallback; anything else stored is unusable.
    const auto whole = [&](const char* key, int fallback, int min, int max) {
        if (!store.HasKey(key)) return fallback;
        // Passed as the fallback to tell "stored but not a number" from a real value; a missing
        // key has already returned above.
        constexpr int NOT_A_NUMBER = std::numeric_limits<int>::min();
        const int v = store.GetInt(key, NOT_A_NUMBER);
        if (v == NOT_A_NUMBER) {
            refuse(key, "is not a whole number; using " + std::to_string(fallback));
            return fallback;
        }
        // Out of range means the fallback, not the nearest limit: a stored width of 20 gives the
        // default width, not 64.
        if (v < min || v > max) {
            refuse(key, "= " + std::to_string(v) + " is out of range (" + std::to_string(min) + " to " +
                            std::to_string(max) + "); using " + std::to_string(fallback));
            return fallback;
        }
        return v;
    };
    o.width = whole("Desktop_WindowWidth", o.width, MIN_SIZE, MAX_SIZE);
    o.height = whole("Desktop_WindowHeight", o.height, MIN_SIZE, MAX_SIZE);
    o.fullscreen = whole("Desktop_Fullscreen", o.fullscreen ? 1 : 0, 0, 1) != 0;
    o.vsync = whole("Desktop_VSync", o.vsync ? 1 : 0, 0, 1) != 0;
    o.frameCap = whole("Desktop_FrameCap", o.frameCap, 0, MAX_FRAME_CAP);
    // "auto" or a fraction, written as text or, by a person editing the file, as a plain number.
    if (store.HasKey("Desktop_RenderScale")) {
        const std::string scale = store.GetString("Desktop_RenderScale", "");
        // NAN as the fallback marks an entry that is not a number. A number is used only when the
        // text reading is empty, and is then turned into text so both forms go through Parse.
        const float scaleNumber = store.GetFloat("Desktop_RenderScale", NAN);
        const std::string text =
            scale.empty() && std::isfinite(scaleNumber) ? RenderScaleSetting{false, scaleNumber}.ToString() : scale;
        if (const auto parsed = RenderScaleSetting::Parse(text)) {
            o.renderScale = *parsed;
            // Parse clamps a number outside the range: the stored one is then replaced.
            if (!parsed->automatic && parsed->ToString() != RenderScaleSetting{false, std::strtof(text.c_str(), nullptr)}.ToString()) {
                // Reached when the clamped value and the stored one differ as formatted text. A
                // stored 3 gives "1" against "3", while "0.50" and 0.5 both format as "0.5" and
                // pass.
                refuse("Desktop_RenderScale", "= " + text + " is out of range (0.5 to 1, or auto); using " + parsed->ToString());
            }
        } else {
            refuse("Desktop_RenderScale", "= \"" + text + "\" is not a fraction or auto; using " + o.renderScale.ToString());
        }
    }
    if (store.HasKey("Desktop_Volume")) {
        const float volume = store.GetFloat("Desktop_Volume", NAN);
        if (!std::isfinite(volume)) {
            refuse("Desktop_Volume", "is not a number; using 1");
        } else if (volume < 0.0f || volume > 1.0f) {
            // Unlike the whole numbers, a volume out of range goes to the nearest limit: 1.5
            // becomes 1.
            o.volume = std::clamp(volume, 0.0f, 1.0f);
            char text[96];
            std::snprintf(text, sizeof text, "= %g is out of range (0 to 1); using %g", static_cast<double>(volume),
                          static_cast<double>(o.volume));
            refuse("Desktop_Volume", text);
        } else {
            o.volume = volume;
        }
    }
    for (std::size_t i = 0; i < DESKTOP_ACTION_COUNT; ++i) {
        // Bindings are taken as stored, without a check here; a missing key keeps the default.
        o.bindings[i] = store.GetString(BindingKey(static_cast<DesktopAction>(i)), o.bindings[i]);
        o.padBindings[i] = store.GetString(PadBindingKey(static_cast<DesktopAction>(i)), o.padBindings[i]);
    }
    return o;
}

// Fills the store's entries but does not call the store's own Save. Flags are written as 0 or 1,
// the range Read accepts for them.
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
        store.SetString(PadBindingKey(static_cast<DesktopAction>(i)), padBindings[i]);
    }
}

void DesktopOptions::FillMissing(SettingsStore& store) {
    // Must list each key that DesktopOptions::Save writes; one left out here would not be noticed
    // when missing.
    std::vector<std::string> keys{"Desktop_WindowWidth", "Desktop_WindowHeight", "Desktop_Fullscreen",
                                  "Desktop_VSync",       "Desktop_FrameCap",     "Desktop_RenderScale",
                                  "Desktop_Volume"};
    for (std::size_t i = 0; i < DESKTOP_ACTION_COUNT; ++i) {
        keys.push_back(BindingKey(static_cast<DesktopAction>(i)));
        keys.push_back(PadBindingKey(static_cast<DesktopAction>(i)));
    }
    std::vector<std::string> unusable;
    const DesktopOptions read = Read(store, unusable);
    for (const std::string& why : unusable) Log::Warning("Settings: " + why);
    // Leaves the store untouched when there is nothing to add or replace.
    if (unusable.empty() && std::all_of(keys.begin(), keys.end(), [&](const std::string& key) { return store.HasKey(key); }))
        return;
    // Usable stored values read back as themselves, so writing everything only adds what was
    // missing and replaces what could not be used; the file is rewritten at once.
    read.Save(store);
    // Added keys alone do not cause a save from here; only a replaced value does.
    if (!unusable.empty()) store.Save();
}

// Only the overrides that are set change anything. Sizes and frame cap are clamped to the limits
// Read checks against, so a width of 20 becomes 64 here instead of the default.
void DesktopOverrides::ApplyTo(DesktopOptions& options) const {
    if (width) options.width = std::clamp(*width, MIN_SIZE, MAX_SIZE);
    if (height) options.height = std::clamp(*height, MIN_SIZE, MAX_SIZE);
    if (fullscreen) options.fullscreen = *fullscreen;
    if (vsync) options.vsync = *vsync;
    if (frameCap) options.frameCap = std::clamp(*frameCap, 0, MAX_FRAME_CAP);
    if (renderScale) options.renderScale = *renderScale;
}

} // namespace engine::desktop

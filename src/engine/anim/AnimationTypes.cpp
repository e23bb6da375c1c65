// Scene-data registration of the animation player: clips are written inline as
// {"name", "length", "wrapMode", "events": [{"time", "name"}]}.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

namespace {

// Names must match exactly, case included. On failure out keeps its value and only error is
// written.
bool ReadWrapMode(const nlohmann::json& j, WrapMode& out, std::string& error) {
    static const std::pair<const char*, WrapMode> NAMES[] = {
        {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop},
        {"ClampForever", WrapMode::ClampForever}, {"PingPong", WrapMode::PingPong}};
    if (j.is_string()) {
        for (const auto& [name, mode] : NAMES) {
            if (j.get<std::string>() == name) return (out = mode, true);
        }
    }
    error = "expected a wrap mode (Once, Loop, ClampForever, PingPong)";
    return false;
}

// Fills out step by step, so a failure can leave it partly set; the caller drops such a clip. Only
// the name is required, and a missing key keeps the clip's default.
bool ReadClip(const nlohmann::json& j, AnimationClip& out, std::string& error) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return (error = "a clip needs a name", false);
    out.SetName(j["name"].get<std::string>());
    if (j.contains("length")) {
        if (!j["length"].is_number()) return (error = "clip '" + out.Name() + "': length must be a number", false);
        out.SetLength(j["length"].get<float>());
    }
    if (j.contains("wrapMode")) {
        WrapMode mode = WrapMode::Once;
        if (!ReadWrapMode(j["wrapMode"], mode, error)) return (error = "clip '" + out.Name() + "': " + error, false);
        out.SetWrapMode(mode);
    }
    // Events come after the length because AddEvent clamps to the length set so far: with length 2
    // an event at 3 moves to 2. Read earlier, they would all land at 0, as they do for a clip that
    // gives no length.
    if (j.contains("events")) {
        if (!j["events"].is_array()) return (error = "clip '" + out.Name() + "': events must be an array", false);
        for (const auto& e : j["events"]) {
            // The null default makes a missing key fail the same type test as a wrong value. The
            // object test must come first, because value() throws on anything else.
            if (!e.is_object() || !e.value("time", nlohmann::json()).is_number() || !e.value("name", nlohmann::json()).is_string())
                return (error = "clip '" + out.Name() + "': an event needs a time and a name", false);
            out.AddEvent(e["time"].get<float>(), e["name"].get<std::string>());
        }
    }
    return true;
}

} // namespace

void RegisterAnimationTypes(ComponentRegistry& registry) {
    TypeBuilder<Animation>(registry, "Animation")
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Custom("clips", [](Animation& animation, const nlohmann::json& j, std::string& error) {
            // Reading stops at the first bad clip; the ones before it have already been added to
            // the animation.
            if (!j.is_array()) return (error = "expected an array of clips", false);
            for (const auto& item : j) {
                // A new clip for each item keeps the length, mode and events of one from carrying
                // over to the next.
                AnimationClip clip;
                if (!ReadClip(item, clip, error)) return false;
                animation.AddClip(std::move(clip));
            }
            return true;
        });
}

} // namespace engine

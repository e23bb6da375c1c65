/*
 * Turns a run's inputs into one line of JSON and back, and maps swipe directions to record kinds
 * and back. ToText packs the inputs into a single string that Parse takes apart again, so the two
 * must change together. Parse fills a local record and returns it after every check has passed; a
 * refusal gives nullopt and a reason in the error string.
 */
#include "game/InputRecord.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace lanebound {

std::optional<InputRecord::Kind> InputRecord::KindOf(SwipeDir dir) {
    switch (dir) {
    case SwipeDir::Left: return Kind::Left;
    case SwipeDir::Right: return Kind::Right;
    case SwipeDir::Up: return Kind::Up;
    case SwipeDir::Down: return Kind::Down;
    case SwipeDir::None: break;
    }
    return std::nullopt;
}

// Undoes KindOf for the four directions; a double tap and a sprint have no swipe, so they give
// None.
SwipeDir InputRecord::SwipeOf(Kind kind) {
    switch (kind) {
    case Kind::Left: return SwipeDir::Left;
    case Kind::Right: return SwipeDir::Right;
    case Kind::Up: return SwipeDir::Up;
    case Kind::Down: return SwipeDir::Down;
    case Kind::DoubleTap:
    case Kind::Sprint: break;
    }
    return SwipeDir::None;
}

// The inputs are one string, "<frame><kind>" separated by spaces: a minute's race is a few hundred bytes.
std::string InputRecord::ToText() const {
    std::string packed;
    for (const Input& input : inputs) {
        if (!packed.empty()) packed += ' ';
        packed += std::to_string(input.frame);
        // The kind's value is its own letter, so a left swipe on frame 12 is written as 12L.
        packed += static_cast<char>(input.kind);
    }
    nlohmann::ordered_json json{{"version", VERSION}, {"mode", mode},           {"course", course},
                                {"seed", seed},       {"finishFrame", finishFrame}, {"finishMs", finishMs},
                                {"runner", runner},   {"character", character}, {"inputs", packed}};
    return json.dump();
}

std::optional<InputRecord> InputRecord::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, broken syntax gives a discarded value, which the next test
    // catches.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    InputRecord record;
    try {
        const int version = json.at("version").get<int>();
        if (version < 1 || version > VERSION) {
            error = "version " + std::to_string(version) + " is not one this game reads (1.." + std::to_string(VERSION) + ")";
            return std::nullopt;
        }
        record.mode = json.value("mode", std::string("race"));
        record.course = json.at("course").get<std::string>();
        record.seed = json.at("seed").get<std::uint64_t>();
        // An absent optional field takes its default, but one present with the wrong type still
        // throws and refuses the record.
        record.finishFrame = json.value("finishFrame", -1);
        record.finishMs = json.value("finishMs", -1);
        record.runner = json.value("runner", std::string());
        record.character = json.value("character", std::string());
        std::istringstream packed(json.at("inputs").get<std::string>());
        std::string item;
        int last = 0;
        while (packed >> item) {
            const std::size_t end = item.find_first_not_of("0123456789");
            // For "12L" the first non-digit is at 2 and the size is 3, so it passes. "L" stops at
            // 0, "12" finds no letter and "12LR" is one too long.
            if (end == 0 || end == std::string::npos || end + 1 != item.size()) {
                error = "input \"" + item + "\" is not <frame><kind>";
                return std::nullopt;
            }
            const char kind = item.back();
            if (std::string_view("LRUDTS").find(kind) == std::string_view::npos) {
                error = "input \"" + item + "\" has an unknown kind";
                return std::nullopt;
            }
            // A number too large for an int makes stoi throw, and the catch below turns that into
            // a refusal.
            const int frame = std::stoi(item.substr(0, end));
            // Equal frames pass, since two inputs can arrive in the same frame.
            if (frame < last) {
                error = "input \"" + item + "\" comes before the one it follows";
                return std::nullopt;
            }
            last = frame;
            record.inputs.push_back({frame, static_cast<Kind>(kind)});
        }
    } catch (const std::exception& e) {
        error = std::string("a field is missing or of the wrong type (") + e.what() + ")";
        return std::nullopt;
    }
    if (record.mode != "race" && record.mode != "endless") {
        error = "mode \"" + record.mode + "\" is neither race nor endless";
        return std::nullopt;
    }
    return record;
}

} // namespace lanebound

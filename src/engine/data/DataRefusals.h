// Problems in the game's data that leave it unable to make a game (no track to lay, a runner that
// cannot move, a lane count of 0). Each is logged as an error naming the file and the field when
// it is found; while any is known the game starts no run, and a headless game ends with a
// non-zero exit code. Data that is merely odd is only warned about (Warn).
#pragma once

#include "engine/scene/World.h"

#include <string>

#include <string>
#include <vector>

namespace engine {

class GameObject;

class DataRefusals : public WorldService {
public:
    // Logs "<file>: <problem>" as an error and records it in the current world's refusals.
    static void Refuse(const std::string& file, const std::string& problem);
    // Logs "<file>: <problem>" as a warning; the game plays on.
    static void Warn(const std::string& file, const std::string& problem);
    // The current world's refusals; empty without a world.
    static const std::vector<std::string>& Current();
    // Where an object's data comes from, for messages: "<scene>, object <name>".
    static std::string Where(const GameObject& object);
    // True when value is finite and lies in [low, high]; otherwise refuses "<field> is <value>;
    // it must lie in low to high" for the object and returns false.
    static bool CheckRange(const GameObject& object, const std::string& field, float value, float low, float high);

    const std::vector<std::string>& Problems() const { return _problems; }

private:
    std::vector<std::string> _problems;
};

} // namespace engine

// The physics layer numbers the game's contact rules use, looked up by name once.
#pragma once

#include <string_view>

namespace lanebound {

class Layers {
public:
    // The shared instance, looked up on first use (after the game has named its layers).
    static const Layers& Instance();
    // Looks every layer up in the engine's name table now.
    Layers();

    int Default;
    int HitBounceOnly;
    int KeepOnHelmet;
    int _3DGUI;
    int Character;

private:
    // The layer of that name, or -1 with the error "Could not find layer '<name>'.".
    static int Lookup(std::string_view name);
};

} // namespace lanebound

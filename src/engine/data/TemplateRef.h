// A template named by scene data ("Templates/Coin"): what pools and screens instantiate. A plain
// name, so a component holding one stays cheap to copy; the template library builds from it.
#pragma once

#include <string>

namespace engine {

struct TemplateRef {
    std::string name;

    bool Empty() const { return name.empty(); }
};

} // namespace engine

// The helmet catalogue: every helmet type with its price and unlock rule, read from "Text/Helm",
// and the display order from "Text/HelmOrder" (its second entry is the advert-won helmet).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

class Helmets {
public:
    enum class HelmType { notset = 0, normal, titan, frost, sunset, rebound, legion };
    enum class UnlockType { alwaysUnlocked = 0, free = 1, coins = 2, hiddenUntillUnlocked = 3, keys = 4, ad = 5 };

    static constexpr const char* path = "Text/Helm";

    struct Helm {
        std::string name;
        std::string helmModelName;
        int price = 0;
        UnlockType unlockType = UnlockType::coins;
        std::string description;
    };

    static std::map<HelmType, Helm> helmData;
    static std::vector<HelmType> helmOrder;
    // The same list under the name the game controller knew first.
    inline static std::vector<HelmType>& helmetOrder = helmOrder;

    // Reads `path` and `path` + "Order" through the resources; false (logged, catalogue empty)
    // when either is missing or malformed. A helmet name that is not a member stops the load.
    static bool Load();
    static bool LoadFromText(std::string_view dataText, std::string_view orderText);
    // The helmet's record; none when the catalogue has no entry.
    static const Helm* Find(HelmType type);
};

} // namespace lanebound

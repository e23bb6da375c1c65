// What the platform SDK bridge calls on the host application: a method by name, without
// arguments, and the store page. The host answers later through ZorvelSdkListener's text callback.
#pragma once

#include <string>

namespace lanebound {

class AdvertHost {
public:
    virtual ~AdvertHost() = default;
    // Calls the host's method `method` ("ShowInterAD", "ShowRewardAD", "LoadRewardAd", ...).
    virtual void Call(const std::string& method) = 0;
    // Opens a web address (the application's store page) outside the game.
    virtual void OpenUrl(const std::string& url) = 0;
};

} // namespace lanebound

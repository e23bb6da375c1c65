// Internet reachability as the device reports it. The platform layer sets it when it learns
// something; before it has, the network counts as reachable through the local network. Tests force it.
#pragma once

#include "engine/scene/World.h"

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class NetworkStatus : public WorldService {
public:
    NetworkReachability Reachability() const { return _reachability; }
    // Called by the platform (or a test) when reachability changes.
    void SetReachability(NetworkReachability reachability) { _reachability = reachability; }
    // True for either kind of reachable network.
    bool IsReachable() const { return _reachability != NetworkReachability::NotReachable; }

private:
    NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

} // namespace engine

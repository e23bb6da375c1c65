// The single badge observer.
#include "profile/NotificationsObserver.h"

namespace lanebound {

NotificationsObserver& NotificationsObserver::instance() {
    static NotificationsObserver observer;
    return observer;
}

} // namespace lanebound

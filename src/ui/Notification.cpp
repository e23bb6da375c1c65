/*
 * Keeps the dots in step with the observer by comparing generation numbers in LateUpdate and
 * redrawing on a difference.
 */
#include "ui/Notification.h"

#include "profile/NotificationsObserver.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

void Notification::OnEnable() { Redraw(); }

void Notification::LateUpdate() {
    if (_drawnGeneration != NotificationsObserver::instance().Generation()) Redraw();
}

void Notification::Redraw() {
    NotificationsObserver& badges = NotificationsObserver::instance();
    _drawnGeneration = badges.Generation();
    for (std::size_t k = 0; k < dots.size(); ++k) {
        if (!dots[k]) continue;
        // With three dots and two masks, k = 2 fails the size test before ids[2] is read.
        const bool lit = k < ids.size() && badges.IsLit(ids[k]);
        if (dots[k]->gameObject().ActiveSelf() != lit) dots[k]->gameObject().SetActive(lit);
    }
}

} // namespace lanebound

/*
 * Fires a tutorial hint when the runner leaves the trigger, using the trigger's own collider as
 * the record of whether it has fired. Start finds the track and the arrow and subscribes to the
 * piece's activation, OnTriggerExit does the work and disables the collider, and Rearm enables it
 * again.
 */
#include "track/Tutorial.h"

#include "track/Track.h"
#include "track/TrackLinks.h"
#include "track/TrackObject.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/quaternion.hpp>

namespace lanebound {

void Tutorial::Start() {
    // A second Start would subscribe Rearm twice.
    if (hasInited) return;
    hasInited = true;
    if (!track) track = Track::Instance();
    // Each laying of the piece arms the trigger again.
    if (auto* trackObject = gameObject().GetComponent<TrackObject>()) {
        trackObject->OnActivate.Subscribe([this] { Rearm(); });
    }
    if (!arrow) {
        if (auto* camera = world().FindObjectOfType<engine::Camera>(true)) {
            if (engine::Transform* found = camera->transform().Find("Arrow")) arrow = &found->gameObject();
        }
    }
}

void Tutorial::Update() {
    // Once the profile says the tutorial is done, the component turns itself off.
    if (TrackLinks::Profile().TutorialCompleted()) SetEnabled(false);
}

void Tutorial::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().Name() != "Character" || TrackLinks::Runner().StopColliding()) return;
    auto* own = gameObject().GetComponent<engine::Collider>();
    // A disabled collider means the hint has already fired since it was last armed.
    if (own && !own->Enabled()) return;
    if (displayText) {
        TrackLinks::Game().QueueTextMessage(text);
        // A player who keeps failing here gets time to read the hint and act on it.
        const float runnerZ = other.transform().Position().z;
        // Returns are counted for the last check point at the runner's z, so the hold begins at a
        // count of 2.
        if (track && track->TutorialReturnsTo(track->GetLastCheckPoint(runnerZ)) >= HOLD_AFTER_RETURNS) {
            TrackLinks::Game().HoldForPlayer();
        }
    }
    if (displayMesh && arrow) StartRoutine(ShowArrow());
    TrackLinks::Game().SetHelmetAllowed(allowHelmet);
    if (endTutorial) {
        if (track) {
            // The track leaves tutorial mode here, and the profile entry is what makes Update
            // switch off the hints.
            track->SetRunningOnTutorialTrack(false);
            track->tutorial = false;
        }
        TrackLinks::Profile().SetTutorialCompleted();
    }
    if (own) own->SetEnabled(false);
}

void Tutorial::Rearm() {
    if (auto* own = gameObject().GetComponent<engine::Collider>()) own->SetEnabled(true);
}

// Over `time` seconds the arrow rises 10 units through the hint point; outside a run it is parked.
engine::Routine Tutorial::ShowArrow() {
    engine::Transform& t = arrow->transform();
    // The right factor applies first: the arrow is turned by meshDir degrees about z, then half a
    // turn about y.
    t.SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(meshDir), glm::vec3(0, 0, 1)));
    arrow->SetActive(true);
    const glm::vec3 p(0.0f, 0.0f, 20.0f);
    for (float elapsed = 0.0f; elapsed < time; elapsed += engine::Time::DeltaTime()) {
        const float k = time > 0.0f ? elapsed / time : 1.0f;
        const glm::vec3 up = t.Up();
        // The offset along up is -5 + 10k: 5 below the point at k = 0, on it at 0.5, and close to
        // 5 above at the end. Parking far away keeps the routine running, so the arrow returns if
        // the run resumes in time.
        t.SetLocalPosition(TrackLinks::Game().IsInGame() ? p - 5.0f * up + 10.0f * up * k : glm::vec3(1000.0f, 1000.0f, 0.0f));
        co_yield engine::Routine::NextFrame;
    }
    // With a time of 0 the loop is skipped and the arrow is hidden at once.
    arrow->SetActive(false);
}

} // namespace lanebound

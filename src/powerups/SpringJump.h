// The spring-jump character state: the shoes throw the runner into one long high arc (800 units
// forward, up to 95 high) over rows of coins, with lane changes in the air and a swipe down that
// cuts the jump short into a roll. The high coin lines are shown for the jump and stay shown.
#pragma once

#include "player/CharacterState.h"
#include "player/Curve.h"
#include "powerups/SpringJumpCoinsManager.h"

#include "profile/PropType.h"

#include "engine/core/Event.h"
#include "engine/data/TemplateRef.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace lanebound {

class Character;
class CharacterCamera;
class TrackObject;

class SpringJump : public CharacterState {
public:
    // A bonus pickup of the landing group, by its object name, and the catalogue entry whose spawn
    // probability is its weight.
    struct pickupWeight {
        std::string pickupName;
        PropType type = PropType::_notset;
    };

    // The scene's spring-jump state, found on first use and cached.
    static SpringJump* Instance();

    // Builds the curves from their keys, rescales the camera offset once and makes the landing's
    // bonus group (hidden) with its weighted draw list.
    void Start() override;

    //   first step  counted, attachments paused, collisions off, high lines shown, coin rows laid
    //   each frame  forward at the speed of the start, height from the jump curve (blended in from
    //               the take-off height), OnHangtime once past hangtimePosition, camera blended
    //   end of arc  EndSpring: back to running with a hop (or a swipe down: at once, with a roll)
    engine::Routine Begin() override;
    // Down ends the jump and rolls; left and right change lane over characterChangeTrackLength.
    void HandleSwipe(SwipeDir swipeDir) override;
    bool PauseActiveModifiers() const override { return true; }

    bool WillShowPickup() const { return willShowPickup; }
    void SetWillShowPickup(bool value) { willShowPickup = value; }
    // Ends a jump that another state takes over (the flypack): not active, OnStop.
    void Stop();
    // The landing: collisions on, the running state's spring-jump transition, a hop of
    // finalJumpSpeed, attachments resumed.
    void EndSpring();
    // Returns the coin rows to their pool and hides the bonus group at once (the way back to the menu).
    void ReleaseCoins();
    // The jump's height above the track at fraction t of its length.
    float HeightAt(float t) const;
    // The bonus group off below the track, every pickup of it switched on again for the next jump.
    void HideBonus();

    // Tuning (construction defaults; the curves are keys of (fraction, value)).
    glm::vec3 cameraOffset{0.0f, 33.0f, -33.0f}; // z is rescaled once for the camera's aspect ratio
    float cameraAimOffset = 20.0f;
    float jumpHeight = 95.0f;
    float jumpDistance = 800.0f;
    float characterChangeTrackLength = 60.0f;
    std::vector<glm::vec2> jumpCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.4f}};
    std::vector<glm::vec2> cameraCurve{{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 1.0f}};
    std::vector<glm::vec2> cameraAimFollowCurve{{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 1.0f}};
    float smoothCameraXDuration = 0.05f;
    float fadeInPosition = 0.1f;
    float hangtimePosition = 0.5f;
    float finalJumpSpeed = 8.0f;
    int rows = 5;
    int startRowPosition = 1;
    int endRowPosition = 1;
    std::string startSound = "SpringJump";
    std::string landingSound = "Landing";
    // The bonus pickups waiting at the landing point: one of them, drawn by weight, per jump.
    engine::TemplateRef chestPrefab;
    std::vector<pickupWeight> weightList;

    // State.
    bool isActive = false;
    bool reachedHangtime = false;
    bool willShowPickup = true;
    SpringJumpCoinsManager coinsManager;
    std::vector<TrackObject*> list;
    std::vector<TrackObject*> weightedList;
    // The bonus pickup shown at this jump's landing (nullptr: none).
    TrackObject* bonusShown = nullptr;

    engine::Event<> OnStart;
    engine::Event<> OnHangtime;
    engine::Event<> OnStop;

private:
    // Releases the coin rows once the runner is 100 units past the end of the jump.
    engine::Routine CleanUpPickups(float endZ);
    static Curve::Channel ChannelOf(const std::vector<glm::vec2>& keys);
    void MakeBonusGroup();
    void ShowBonus(float endZ);

    Character* character = nullptr;
    CharacterCamera* characterCamera = nullptr;
    Curve::Channel _jumpCurve;
    Curve::Channel _cameraCurve;
    Curve::Channel _cameraAimFollowCurve;
    bool _curvesBuilt = false;
    bool _cameraOffsetRescaled = false;
    engine::GameObject* _bonusGroup = nullptr;
};

} // namespace lanebound

// One kind of sliding notice: it springs down from off screen, stays three seconds, springs back,
// and a second after it began to leave tells the notice controller that the next one may come.
// Its timers run in real time, so a notice keeps moving while the game is paused.
//
//   SlideIn     spring towards posOn; after 0.5 s the show callback; slide-out timer 3 s
//   +3 s        SlideOut: spring towards posOff; ready timer 1 s
//   +1 s        ReadyForNewMessage: switched off, the controller shows its next notice
#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace engine {
class UILabel;
}

namespace lanebound {

class UISlideIn : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // Writes the notice's text onto the slide; the mission-set slide writes its own lines instead.
    virtual void Setup(const std::string& payload);
    virtual void SlideIn(std::function<void()> onDidShowCallback);
    virtual void SlideOut();
    virtual void ReadyForNewMessage();

    // The label the payload goes to (none: the slide shows no text of its own).
    engine::UILabel* label = nullptr;
    // Local positions off and on screen, canvas units below the controller's anchor.
    glm::vec3 posOff{0.0f, 105.0f, 0.0f};
    glm::vec3 posOn{0.0f, -5.0f, 0.0f};
    float readyForNextSeconds = 1.0f;
    float slideOutSeconds = 3.0f;
    // How fast the slide springs to its target (per second of real time).
    static constexpr float SPRING = 10.0f;
    static constexpr float CALLBACK_DELAY = 0.5f;

private:
    glm::vec3 _target{0.0f};
    float _readyForNextTimer = 0.0f;
    float _slideOutTimer = 0.0f;
    float _callbackTimer = -1.0f;
    bool _triggerSlideOut = false;
    bool _triggerReadyForNext = false;
    std::function<void()> _onDidShowCallback;
};

} // namespace lanebound

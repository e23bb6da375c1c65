// The save-me offer's field names as its popup template ("Prefabs/popups/SaveMePopup") uses them.
#include "ui/SaveMeTypes.h"

#include "ui/SaveMeAnimateClock.h"
#include "ui/SaveMeButton.h"
#include "ui/SaveMeCancelButton.h"
#include "ui/SaveMePopup.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

// Each Ref ties a field name in the template to a member pointer. A member can be renamed here
// without touching the template, but a changed string no longer matches the name used there.
void RegisterSaveMeTypes(engine::ComponentRegistry& registry) {
    // UIBaseScreen is named as the base by its registered string, not by the C++ type. The time
    // left, the label text and the two origin positions are not registered, so the template does
    // not wire them.
    engine::TypeBuilder<SaveMePopup>(registry, "SaveMePopup")
        .Base("UIBaseScreen")
        .Ref("saveMeAnimateClock", &SaveMePopup::saveMeAnimateClock)
        .Ref("WatchVideoBtn", &SaveMePopup::WatchVideoBtn)
        .Ref("UseKeysBtn", &SaveMePopup::UseKeysBtn)
        .Ref("saveMeButton", &SaveMePopup::saveMeButton)
        .Ref("cancelButton", &SaveMePopup::cancelButton)
        .Ref("VideoPlayingState", &SaveMePopup::VideoPlayingState);
    engine::TypeBuilder<SaveMeAnimateClock>(registry, "SaveMeAnimateClock")
        .Ref("clockSprite", &SaveMeAnimateClock::clockSprite)
        .Ref("timeLabel", &SaveMeAnimateClock::timeLabel);
    // The link back to the popup, the other end of the popup's own saveMeButton reference.
    engine::TypeBuilder<SaveMeButton>(registry, "SaveMeButton")
        .Ref("saveMePrice", &SaveMeButton::saveMePrice)
        .Ref("saveMePopup", &SaveMeButton::saveMePopup);
    engine::TypeBuilder<SaveMeCancelButton>(registry, "SaveMeCancelButton")
        .Ref("saveMePopup", &SaveMeCancelButton::saveMePopup);
}

} // namespace lanebound

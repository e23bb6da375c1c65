/*
 * Keeps a list of pointers to the running power-ups, which it does not own, and drives their
 * routines. Add lists an attachment and gives it a fresh Begin; Update steps that routine and
 * drops the attachment when it ends. Pausing and stopping only set flags on the attachments, so a
 * stopped one stays listed until a later step ends its routine.
 */
#include "powerups/CharacterAttachmentCollection.h"

#include "powerups/CharacterAttachment.h"
#include "powerups/CoinMagnet.h"
#include "powerups/DoubleCoins.h"
#include "powerups/DoubleScore.h"
#include "powerups/Helmet.h"

#include <algorithm>

namespace lanebound {

CharacterAttachmentCollection::CharacterAttachmentCollection() : _helmet(Helmet::Instance()) {}

void CharacterAttachmentCollection::Add(CharacterAttachment& modifier) {
    // An active attachment is not listed again, as a second entry would step it twice a frame. Its
    // Reset runs before the new Begin is made.
    if (IsActive(modifier)) {
        modifier.Reset();
    } else {
        modifiers.push_back(&modifier);
    }
    // A stop set between now and the life's first step (a crash in this frame) is kept for it.
    modifier.stop = CharacterAttachment::StopFlag::None;
    modifier.current = modifier.Begin();
}

bool CharacterAttachmentCollection::IsActive(const CharacterAttachment& modifier) const {
    return std::find(modifiers.begin(), modifiers.end(), &modifier) != modifiers.end();
}

void CharacterAttachmentCollection::Update() {
    if (modifiers.empty()) return;
    removeModifiers.clear();
    // Copy: an attachment's step may add another power-up.
    const std::vector<CharacterAttachment*> active = modifiers;
    for (CharacterAttachment* modifier : active) {
        // A paused attachment keeps its place in the list, but its routine stands still.
        if (modifier->isPause()) continue;
        if (!modifier->current.Step()) removeModifiers.push_back(modifier);
    }
    // Erases by pointer, so attachments added during the steps above stay listed.
    for (CharacterAttachment* done : removeModifiers) std::erase(modifiers, done);
}

void CharacterAttachmentCollection::PauseInFlypackMode() {
    for (CharacterAttachment* modifier : modifiers) {
        if (modifier->ShouldPauseInFlypack()) modifier->Pause();
    }
}

void CharacterAttachmentCollection::Continue() {
    // Resumes the whole set, not just those that PauseInFlypackMode paused.
    for (CharacterAttachment* modifier : modifiers) modifier->Continue();
}

void CharacterAttachmentCollection::SetAllStop() {
    for (CharacterAttachment* modifier : modifiers) modifier->stop = CharacterAttachment::StopFlag::Stop;
    // The magnet's loop ignores its stop flag while withHelmet is set, so this must be cleared for
    // the stop to take effect.
    if (lanebound::CoinMagnet* coinMagnet = CoinMagnet()) coinMagnet->withHelmet = false;
}

void CharacterAttachmentCollection::SetAllToStopImmediately() {
    for (CharacterAttachment* modifier : modifiers) modifier->stop = CharacterAttachment::StopFlag::StopImmediately;
}

CoinMagnet* CharacterAttachmentCollection::CoinMagnet() {
    // The namespace is needed because inside this class the plain name means the member function.
    return lanebound::CoinMagnet::Instance();
}

DoubleCoins* CharacterAttachmentCollection::DoubleCoins() {
    return lanebound::DoubleCoins::Instance();
}

DoubleScore* CharacterAttachmentCollection::DoubleScore() {
    return lanebound::DoubleScore::Instance();
}

} // namespace lanebound

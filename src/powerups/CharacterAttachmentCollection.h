// The runner's set of active timed power-ups. Game creates it, steps it every frame while a
// character state is current, and stops everything at a run's intro and on return to the menu.
#pragma once

#include <vector>

namespace lanebound {

class CharacterAttachment;
class CoinMagnet;
class DoubleCoins;
class DoubleScore;
class Helmet;

class CharacterAttachmentCollection {
public:
    CharacterAttachmentCollection();

    // Starts the attachment (or restarts it when it is already active) from the beginning of its life.
    void Add(CharacterAttachment& modifier);
    bool IsActive(const CharacterAttachment& modifier) const;
    // Steps every active, unpaused attachment once and drops those whose life ended.
    void Update();
    void PauseInFlypackMode();
    void Continue();
    // Every active attachment ends at its next step with its normal end behaviour; the coin magnet
    // lets go of the helmet, so it ends too.
    void SetAllStop();
    // Every active attachment ends at its next step without its end behaviour (back to the menu).
    void SetAllToStopImmediately();

    // The scene's helmet attachment, taken when the collection is made (may be missing).
    Helmet* helmet() const { return _helmet; }
    // The scene's timed power-ups, looked up through their scene caches (nullptr when missing).
    lanebound::CoinMagnet* CoinMagnet();
    lanebound::DoubleCoins* DoubleCoins();
    lanebound::DoubleScore* DoubleScore();
    const std::vector<CharacterAttachment*>& Modifiers() const { return modifiers; }

private:
    std::vector<CharacterAttachment*> modifiers;
    std::vector<CharacterAttachment*> removeModifiers;
    Helmet* _helmet = nullptr;

};

} // namespace lanebound

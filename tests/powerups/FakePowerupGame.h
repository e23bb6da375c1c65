// The game as the timed power-ups see it, for tests: timers of a set length per kind counted down
// by Tick, the pickups counted and the sounds heard, and the collection the helmet reaches.
#pragma once

#include "powerups/PowerupGameLink.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lanebound::powerup_test {

class FakePowerupGame : public PowerupGameLink {
public:
    explicit FakePowerupGame(float duration) : _duration(duration) {}

    std::shared_ptr<ActiveProp> RegisterPowerup(PropType type) override {
        std::erase_if(timers, [type](const auto& t) { return t->type == type; });
        auto entry = std::make_shared<ActiveProp>();
        entry->type = type;
        const auto own = durations.find(type);
        entry->timeLeft = own == durations.end() ? _duration : own->second;
        timers.push_back(entry);
        return entry;
    }
    void CountPickedUpPowerup() override { ++picked; }
    void PlaySound(const std::string& sound) override { sounds.push_back(sound); }
    CharacterAttachmentCollection* Attachments() override { return collection; }
    void Tick(float dt) {
        for (auto& t : timers) t->timeLeft -= dt;
    }
    bool Heard(const std::string& sound) const { return std::count(sounds.begin(), sounds.end(), sound) > 0; }

    // Kinds whose timers last other than the default duration.
    std::map<PropType, float> durations;
    std::vector<std::shared_ptr<ActiveProp>> timers;
    std::vector<std::string> sounds;
    CharacterAttachmentCollection* collection = nullptr;
    int picked = 0;

private:
    float _duration;
};

} // namespace lanebound::powerup_test

// The named-clip animation player: clips are added under a name and played, cross-faded,
// blended or queued per layer. AnimationSystem advances it once per frame in game time
// (so it stands still at time scale 0) and clip events fire on the frame thread.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation : public Component {
public:
    // Clip played when the component starts, if playAutomatically is set.
    std::string clip;
    bool playAutomatically = false;

    // Raised for every clip event as it fires (after the event's own callback).
    Event<const AnimationState&, const AnimationEvent&> OnClipEvent;

    // Adds the clip under its own name, or under `name`; an existing state of that name is replaced.
    AnimationState& AddClip(AnimationClip clip);
    AnimationState& AddClip(AnimationClip clip, std::string name);
    // Forgets the state of that name (safe from inside a clip event).
    void RemoveClip(std::string_view name);
    bool HasClip(std::string_view name) const { return Find(name) != nullptr; }
    int GetClipCount() const;

    // The state of a clip, or nullptr when no clip has that name.
    AnimationState* operator[](std::string_view name) { return Find(name); }
    AnimationState* GetState(std::string_view name) { return Find(name); }
    std::vector<AnimationState*> States();

    // Plays the clip at full weight and stops every other clip of its layer at once. A clip that
    // is already playing carries on where it is; a stopped one starts from its beginning.
    // Drops what was queued on the layer. False (with a warning) when no clip has that name.
    bool Play(std::string_view name);
    // Fades the clip in and the other clips of its layer out over fadeLength seconds of game time.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Fades the clip's weight towards targetWeight without touching other clips.
    bool Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // Plays the clip once the layer's current clip ends its pass (at once if the layer is idle).
    bool PlayQueued(std::string_view name);
    // Like PlayQueued, but cross-fades over fadeLength, starting fadeLength before that end.
    bool CrossFadeQueued(std::string_view name, float fadeLength = 0.3f);
    // Stops the clip (weight 0, back to its beginning) and drops it from the queues.
    void Stop(std::string_view name);
    // Stops every clip and clears every queue.
    void Stop();
    // Sets the clip back to its beginning without changing whether it plays.
    void Rewind(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    // Any clip playing.
    bool IsPlaying() const;

    // Moves every playing clip on by dt seconds, runs fades and queues, fires events.
    void Advance(float dt);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Queued {
        AnimationState* state;
        float fadeLength;
    };
    struct Layer {
        int layer = 0;
        AnimationState* current = nullptr; // the clip last played or faded in
        std::deque<Queued> queue;
        // Set while advancing: the queue's front is due once the current clip has moved on.
        AnimationState* dueAfter = nullptr;
        std::uint64_t dueAfterPlayId = 0;
    };

    AnimationState* Find(std::string_view name) const;
    AnimationState* Require(std::string_view name, std::string_view operation) const;
    Layer& LayerOf(int layer);
    void StartState(AnimationState& state, float fadeLength, bool clearQueue);
    void StopState(AnimationState& state);
    bool Queue(std::string_view name, float fadeLength, std::string_view operation);
    void AdvanceState(AnimationState& state, float dt);
    // Fires the events whose times lie between from and to; false if a callback restarted,
    // stopped or removed the state, so the rest of that pass must not fire.
    bool FireEvents(AnimationState& state, float from, float to, bool inclusiveStart);
    void Forget(AnimationState& state);
    void DropRemoved();

    std::vector<std::unique_ptr<AnimationState>> _states;
    std::vector<Layer> _layers;
    bool _advancing = false;
    bool _registered = false;
};

} // namespace engine

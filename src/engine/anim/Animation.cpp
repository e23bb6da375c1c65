// Animation player: per-layer play, cross-fade and queue rules, and clip events that fire once
// per pass of the clip time over them, also when one frame jumps past several.
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A frame that jumps over more passes than this (a tiny looping clip after a long stall) fires
// only the latest ones; nobody can see hundreds of loops happen inside one frame.
constexpr long long MAX_PASSES_PER_FRAME = 256;
} // namespace

AnimationState& Animation::AddClip(AnimationClip newClip) {
    // The name is copied out before the clip is moved from.
    std::string name = newClip.Name();
    return AddClip(std::move(newClip), std::move(name));
}

AnimationState& Animation::AddClip(AnimationClip newClip, std::string name) {
    // Replacing goes through RemoveClip so that no layer keeps pointing at the old state. States
    // are held by pointer, so the returned reference survives later additions, until this clip is
    // removed.
    RemoveClip(name);
    _states.push_back(std::make_unique<AnimationState>(std::move(name), std::move(newClip)));
    return *_states.back();
}

// Removal has two halves. The state is first cut out of the layers, disabled and marked, and the
// new play id tells a running FireEvents to quit. During Advance the object itself lives on until
// the end, because the call may come from one of its own events.
void Animation::RemoveClip(std::string_view name) {
    AnimationState* state = Find(name);
    if (!state) return;
    Forget(*state);
    state->_removed = true;
    state->enabled = false;
    ++state->_playId;
    if (!_advancing) DropRemoved();
}

int Animation::GetClipCount() const {
    return static_cast<int>(std::count_if(_states.begin(), _states.end(), [](const auto& s) { return !s->_removed; }));
}

std::vector<AnimationState*> Animation::States() {
    std::vector<AnimationState*> out;
    for (auto& s : _states) {
        if (!s->_removed) out.push_back(s.get());
    }
    return out;
}

AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& s : _states) {
        if (!s->_removed && s->Name() == name) return s.get();
    }
    return nullptr;
}

// Used by the calls that start or queue a clip; Stop and Rewind use Find and pass over an unknown
// name silently.
AnimationState* Animation::Require(std::string_view name, std::string_view operation) const {
    AnimationState* state = Find(name);
    if (!state) {
        Log::Warning("Animation." + std::string(operation) + ": no clip named '" + std::string(name) + "' on '" + gameObject().Name() + "'");
    }
    return state;
}

// Makes the layer on first use. Adding one can move the vector, so a returned reference holds only
// until the next layer is added.
Animation::Layer& Animation::LayerOf(int layer) {
    for (Layer& l : _layers) {
        if (l.layer == layer) return l;
    }
    _layers.push_back(Layer{layer, nullptr, {}, nullptr, 0});
    return _layers.back();
}

// The layer's current pointer stays as it is: a current clip that is not enabled counts as idle,
// which lets the queue go on. The new play id ends any event pass or queue decision tied to the
// old play.
void Animation::StopState(AnimationState& state) {
    state.enabled = false;
    state.weight = 0.0f;
    state.time = 0.0f;
    state._fadeRate = 0.0f;
    state._stopWhenFaded = false;
    ++state._playId;
}

// The shared path of Play, CrossFade and the queue. Only clips of the same layer give way; the
// queue passes clearQueue as false so that the clips waiting behind this one stay.
void Animation::StartState(AnimationState& state, float fadeLength, bool clearQueue) {
    Layer& layer = LayerOf(state.layer);
    if (clearQueue) layer.queue.clear();
    // A zero, negative, infinite or NaN length means an immediate switch.
    const bool fade = fadeLength > 0.0f && std::isfinite(fadeLength);
    for (auto& other : _states) {
        if (other.get() == &state || other->_removed || other->layer != state.layer || !other->enabled) continue;
        if (fade) {
            // A clip fading out stays enabled and keeps moving and firing events until Advance
            // stops it at the end of its fade.
            other->FadeTo(0.0f, fadeLength, true);
        } else {
            StopState(*other);
        }
    }
    // A clip that is already playing skips this, keeping its time and its present weight as the
    // start of the fade.
    if (!state.enabled) {
        if (!fade) state.weight = 0.0f;
        state.Restart();
    }
    state.FadeTo(1.0f, fade ? fadeLength : 0.0f, false);
    layer.current = &state;
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = Require(name, "Play");
    if (!state) return false;
    StartState(*state, 0.0f, true);
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* state = Require(name, "CrossFade");
    if (!state) return false;
    StartState(*state, fadeLength, true);
    return true;
}

bool Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* state = Require(name, "Blend");
    if (!state) return false;
    // A target of 1.5 becomes 1, and NaN or infinity becomes 0. Fading a stopped clip to 0 is a
    // success with nothing to do.
    const float target = std::isfinite(targetWeight) ? std::clamp(targetWeight, 0.0f, 1.0f) : 0.0f;
    if (!state->enabled) {
        if (target <= 0.0f) return true;
        state->weight = 0.0f;
        state->Restart();
    }
    // The layer's current clip is not changed, so a blended clip does not decide when the queue
    // moves on.
    state->FadeTo(target, fadeLength, target <= 0.0f);
    return true;
}

bool Animation::Queue(std::string_view name, float fadeLength, std::string_view operation) {
    AnimationState* state = Require(name, operation);
    if (!state) return false;
    Layer& layer = LayerOf(state->layer);
    const bool idle = !layer.current || !layer.current->enabled;
    // Even on an idle layer a clip goes behind those already waiting, or it would overtake them.
    if (idle && layer.queue.empty()) {
        StartState(*state, fadeLength, false);
    } else {
        layer.queue.push_back(Queued{state, fadeLength});
    }
    return true;
}

bool Animation::PlayQueued(std::string_view name) { return Queue(name, 0.0f, "PlayQueued"); }

bool Animation::CrossFadeQueued(std::string_view name, float fadeLength) {
    return Queue(name, fadeLength, "CrossFadeQueued");
}

// Looks through all layers, not just the state's own, since its layer number may have changed
// after it was queued. A pointer left here would dangle once DropRemoved frees the state.
void Animation::Forget(AnimationState& state) {
    for (Layer& layer : _layers) {
        std::erase_if(layer.queue, [&state](const Queued& q) { return q.state == &state; });
        if (layer.current == &state) layer.current = nullptr;
        if (layer.dueAfter == &state) layer.dueAfter = nullptr;
    }
}

void Animation::Stop(std::string_view name) {
    AnimationState* state = Find(name);
    if (!state) return;
    // Other queued clips remain; if this was the current clip, the layer is now idle and the next
    // Advance starts the first of them.
    for (Layer& layer : _layers) std::erase_if(layer.queue, [state](const Queued& q) { return q.state == state; });
    StopState(*state);
}

void Animation::Stop() {
    for (Layer& layer : _layers) {
        layer.queue.clear();
        layer.current = nullptr;
    }
    for (auto& s : _states) StopState(*s);
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = Find(name)) {
        // A clip played backwards begins at its end. Marking it fresh lets an event lying exactly
        // on that starting point fire again.
        state->time = state->speed < 0.0f ? state->Length() : 0.0f;
        state->_fresh = state->enabled;
        ++state->_playId;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = Find(name);
    return state && state->enabled;
}

bool Animation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return !s->_removed && s->enabled; });
}

// Runs in a fixed order: choose the queues that are due, move the clips and fire their events,
// step the fades, then start queued clips. A clip started from the queue thus makes its first move
// in the next frame.
void Animation::Advance(float dt) {
    // Written as a negation so that NaN is turned away as well.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    _advancing = true;

    // Decide before time moves: a looping clip wraps during its step and would hide its pass end.
    for (Layer& layer : _layers) {
        layer.dueAfter = nullptr;
        if (layer.queue.empty() || !layer.current || !layer.current->enabled) continue;
        // With a fade of 0.3 and 1.0 s left, 0.7 is more than a step of 0.016, so the clip waits;
        // at 0.31 s left, 0.01 fits and it is due in this step.
        if (layer.current->TimeToPassEnd() - layer.queue.front().fadeLength <= dt) {
            layer.dueAfter = layer.current;
            layer.dueAfterPlayId = layer.current->_playId;
        }
    }

    // Snapshot: event callbacks may add clips, which can move the vector.
    std::vector<AnimationState*> playing;
    for (auto& s : _states) {
        if (s->enabled && !s->_removed) playing.push_back(s.get());
    }
    for (AnimationState* state : playing) {
        // Checked again because an earlier clip's callback may have stopped or removed this one.
        // The pointer still holds, as removed states are not freed before the end.
        if (state->enabled && !state->_removed) AdvanceState(*state, dt);
    }
    for (auto& s : _states) {
        if (s->enabled && !s->_removed && s->StepFade(dt)) StopState(*s);
    }

    for (Layer& layer : _layers) {
        if (layer.queue.empty()) continue;
        const bool idle = !layer.current || !layer.current->enabled;
        // Idle covers a clip that ran out or was stopped; due covers loops and fades that begin
        // before the end. If a callback restarted the current clip, its play id differs and the
        // queue waits for the new pass.
        const bool due = layer.dueAfter && layer.dueAfter == layer.current && layer.current->_playId == layer.dueAfterPlayId;
        if (!idle && !due) continue;
        // Copied before the pop destroys the entry. One clip at most leaves each layer's queue per
        // call.
        const Queued next = layer.queue.front();
        layer.queue.pop_front();
        StartState(*next.state, next.fadeLength, false);
        // A queued clip that takes over a still-playing clip of the same name starts it afresh.
        if (due && next.state == layer.dueAfter) next.state->Restart();
    }

    _advancing = false;
    // No loop holds a state pointer any more, so states removed by callbacks can be freed.
    DropRemoved();
}

void Animation::AdvanceState(AnimationState& state, float dt) {
    const float from = state.time;
    float to = from + state.speed * dt;
    // Only the first step after a start includes its starting time; later steps leave it out,
    // because the step before already covered it.
    const bool inclusiveStart = state._fresh;
    state._fresh = false;
    const float length = state.Length();
    const bool clamps = state.wrapMode == WrapMode::Once || state.wrapMode == WrapMode::ClampForever;
    bool reachedEnd = false;
    if (clamps) {
        // A 1.0 s clip at 0.95 with a step of 0.1 lands on 1.0, not 1.05, so an event exactly at
        // the end still fires. Looping clips are not wrapped here: their time runs on and
        // FireEvents splits it into passes.
        to = std::clamp(to, 0.0f, length);
        reachedEnd = state.speed > 0.0f ? to >= length : (state.speed < 0.0f && to <= 0.0f);
    }
    // Stored before the events fire, so callbacks see the new time and a Rewind made by one is not
    // overwritten.
    state.time = to;
    const std::uint64_t playId = state._playId;
    if (!FireEvents(state, from, to, inclusiveStart)) return;
    // ClampForever stays enabled at its end; only Once stops there.
    if (state._playId == playId && reachedEnd && state.wrapMode == WrapMode::Once) StopState(state);
}

// Lays the passes end to end on one time line and fires the events whose place on it falls within
// this step. For a 2 s loop moving from 1.5 to 4.5, passes 0 to 2 are searched; an event at 1 lies
// at 1, 3 and 5, and only the one at 3 fires.
bool Animation::FireEvents(AnimationState& state, float from, float to, bool inclusiveStart) {
    const AnimationClip& clip = state.Clip();
    if (clip.Events().empty()) return true;
    const float length = clip.Length();
    // A step that goes nowhere fires only on a fresh start, for events exactly at that time.
    const bool forward = to > from || (to == from && inclusiveStart);
    if (to == from && !inclusiveStart) return true;
    const bool cycles = length > 0.0f && (state.wrapMode == WrapMode::Loop || state.wrapMode == WrapMode::PingPong);
    const std::uint64_t playId = state._playId;

    long long first = 0, last = 0;
    if (cycles) {
        // Floor, not truncation, puts times below zero into pass -1 when a loop plays backwards.
        first = static_cast<long long>(std::floor(from / length));
        last = static_cast<long long>(std::floor(to / length));
        if (forward && last - first > MAX_PASSES_PER_FRAME) first = last - MAX_PASSES_PER_FRAME;
        if (!forward && first - last > MAX_PASSES_PER_FRAME) first = last + MAX_PASSES_PER_FRAME;
    }
    // The start is left out and the end included, so an event on the border of two steps does not
    // fire in both.
    const auto inRange = [&](float u) {
        if (forward) return (inclusiveStart ? u >= from : u > from) && u <= to;
        return (inclusiveStart ? u <= from : u < from) && u >= to;
    };

    const long long step = forward ? 1 : -1;
    for (long long pass = first;; pass += step) {
        // Odd passes of a ping-pong run backwards: with length 2, an event at 0.5 lies at 2 + 1.5
        // = 3.5 in pass 1. Testing for != 0 also catches negative odd passes, whose remainder is
        // -1.
        const bool mirrored = state.wrapMode == WrapMode::PingPong && (pass % 2 != 0);
        // Within a pass events come in the order the clip time meets them.
        const bool ascending = forward != mirrored;
        const std::size_t count = clip.Events().size();
        // A callback may lengthen or shorten the list while it is walked, so the index is checked
        // against the present size each time.
        for (std::size_t n = 0; n < count && n < clip.Events().size(); ++n) {
            const std::size_t i = ascending ? n : count - 1 - n;
            if (i >= clip.Events().size()) continue;
            const float e = clip.Events()[i].time;
            const float base = static_cast<float>(pass) * length;
            const float u = mirrored ? base + (length - e) : base + e;
            if (!inRange(u)) continue;
            // Copy: the callback may add events to this very clip.
            const AnimationEvent event = clip.Events()[i];
            if (event.callback) event.callback();
            // Checked after both the callback and OnClipEvent, since either may restart, stop or
            // remove the clip. Reading the state is still possible then, as Advance delays freeing
            // it.
            if (state._playId != playId || state._removed) return false;
            OnClipEvent.Invoke(state, event);
            if (state._playId != playId || state._removed) return false;
        }
        // Tested at the bottom, so a clip that does not cycle, with first and last both 0, gets
        // exactly one pass.
        if (pass == last) break;
    }
    return true;
}

void Animation::DropRemoved() {
    std::erase_if(_states, [](const auto& s) { return s->_removed; });
}

void Animation::Start() {
    // An unknown clip name only brings the warning from Play.
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnEnable() {
    if (auto* system = world().FindService<AnimationSystem>()) {
        system->Register(*this);
        // Remembered so that OnDisable undoes only a registration that took place. Without the
        // system nothing is registered, and Advance must be called by other means.
        _registered = true;
    }
}

void Animation::OnDisable() {
    if (!_registered) return;
    // Looked up again, not kept from OnEnable, so a service that is gone by now is simply skipped.
    if (auto* system = world().FindService<AnimationSystem>()) system->Unregister(*this);
    _registered = false;
}

} // namespace engine

// The runner's procedural poses: clip weights and times in, limb and body turns out.
#include "presentation/RunnerPoser.h"

#include "player/BasePlayer.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace lanebound {

namespace {
constexpr float PI = 3.14159265358979f;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Into (-180, 180], so a finished turn blends like upright instead of spinning back.
float Wrap180(float degrees) {
    // fmod keeps the sign and stays within a turn, so one correction is enough: 270 becomes -90,
    // 360 becomes 0 and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }
glm::quat Lean(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

// The pose's fields by name, for reading and for blending.
struct Channel {
    const char* name;
    float RunnerPoser::Pose::*member;
};
// Reading, scaling and blending all walk this table, so a new float in Pose takes part only once
// it is listed here. The envelope is no float and is handled apart.
constexpr Channel CHANNELS[] = {
    {"armLeft", &RunnerPoser::Pose::armLeft},   {"armRight", &RunnerPoser::Pose::armRight},
    {"legLeft", &RunnerPoser::Pose::legLeft},   {"legRight", &RunnerPoser::Pose::legRight},
    {"torso", &RunnerPoser::Pose::torso},       {"pitch", &RunnerPoser::Pose::pitch},
    {"lean", &RunnerPoser::Pose::lean},         {"drop", &RunnerPoser::Pose::drop},
    {"legSwing", &RunnerPoser::Pose::legSwing}, {"armSwing", &RunnerPoser::Pose::armSwing},
    {"bob", &RunnerPoser::Pose::bob},           {"turns", &RunnerPoser::Pose::turns},
};

float EnvelopeAt(RunnerPoser::Envelope envelope, float t) {
    switch (envelope) {
    case RunnerPoser::Envelope::Hold: return 1.0f;
    case RunnerPoser::Envelope::Bell: return std::sin(PI * std::clamp(t, 0.0f, 1.0f));
    case RunnerPoser::Envelope::Rise: return Smooth(t);
    case RunnerPoser::Envelope::Fall: return 1.0f - Smooth(t);
    }
    return 1.0f;
}
} // namespace

// Stops at the first error, with the clips read before it already in out. An entry for a clip
// already there is replaced; others stay.
bool RunnerPoser::ReadPoses(const nlohmann::json& j, std::map<std::string, Pose, std::less<>>& out, std::string& error) {
    if (!j.is_object()) return (error = "poses must be an object of clip names", false);
    static const std::pair<const char*, Envelope> ENVELOPES[] = {
        {"Hold", Envelope::Hold}, {"Bell", Envelope::Bell}, {"Rise", Envelope::Rise}, {"Fall", Envelope::Fall}};
    for (const auto& [clip, p] : j.items()) {
        const std::string where = "pose '" + clip + "'";
        if (!p.is_object()) return (error = where + " must be an object", false);
        // Keys left out keep the defaults: zero offsets and the Hold envelope.
        Pose pose;
        for (const auto& [key, value] : p.items()) {
            if (key == "envelope") {
                const auto found = std::find_if(std::begin(ENVELOPES), std::end(ENVELOPES), [&value = value](const auto& e) {
                    return value.is_string() && value.template get<std::string>() == e.first;
                });
                if (found == std::end(ENVELOPES)) return (error = where + ": unknown envelope", false);
                pose.envelope = found->second;
                continue;
            }
            const auto channel = std::find_if(std::begin(CHANNELS), std::end(CHANNELS),
                                              [&key = key](const Channel& c) { return key == c.name; });
            if (channel == std::end(CHANNELS)) return (error = where + ": unknown field '" + key + "'", false);
            if (!value.is_number()) return (error = where + ": " + key + " must be a number", false);
            pose.*(channel->member) = value.get<float>();
        }
        out[clip] = pose;
    }
    return true;
}

void RunnerPoser::Start() {
    engine::Transform* model = nullptr;
    // The model is the player's character root, else the child named "Model", else this object
    // itself.
    if (auto* player = gameObject().GetComponent<BasePlayer>()) model = player->characterRoot;
    if (!model) model = transform().Find("Model");
    if (!model) model = &transform();
    if (!animation) animation = model->gameObject().GetComponent<engine::Animation>();
    if (!body) body = model->Find("Body");
    engine::Transform* limbs = body ? body : model;
    // The order has to match the Limb enum, which indexes both _joints and the angles in Apply.
    const char* names[LIMB_COUNT] = {"ArmLeft", "ArmRight", "LegLeft", "LegRight", "Torso"};
    for (int i = 0; i < LIMB_COUNT; ++i) {
        _joints[i].transform = limbs->FindDeep(names[i]);
        // The rest turn is taken once, before any posing, and Apply starts from it each time, so
        // offsets do not pile up from frame to frame. A limb that is not found stays null and is
        // skipped.
        if (_joints[i].transform) _joints[i].rest = _joints[i].transform->LocalRotation();
    }
    if (body) {
        _bodyRest = body->LocalRotation();
        _bodyRestPosition = body->LocalPosition();
    }
}

// Scales the offsets by the envelope, then adds the stride, bob and turns at their full, unscaled
// size. With turns at 1 and no pitch, t = 0.5 gives 180 degrees and t = 0.75 gives 303.75, wrapped
// to -56.25.
RunnerPoser::Pose RunnerPoser::Evaluate(const Pose& pose, float t) {
    Pose out;
    const float e = EnvelopeAt(pose.envelope, t);
    for (const Channel& c : CHANNELS) out.*(c.member) = pose.*(c.member) * e;
    // One full sine per clip: at t = 0.25 a legSwing of 30 puts the left leg at +30 and the right
    // at -30, with the arms swinging the other way round.
    const float stride = std::sin(2.0f * PI * t);
    out.legLeft += pose.legSwing * stride;
    out.legRight -= pose.legSwing * stride;
    out.armLeft -= pose.armSwing * stride;
    out.armRight += pose.armSwing * stride;
    // Lowest twice a stride, as each foot takes the weight.
    out.drop += pose.bob * 0.5f * (1.0f + std::cos(4.0f * PI * t));
    // The turn eases in and out so the body leaves and meets the ground upright.
    out.pitch = Wrap180(out.pitch + 360.0f * pose.turns * Smooth(t));
    // Already worked into the angles and the drop, so they are cleared from the result.
    out.legSwing = out.armSwing = out.bob = out.turns = 0.0f;
    return out;
}

RunnerPoser::Pose RunnerPoser::CurrentPose() const {
    Pose sum;
    if (!animation) return sum;
    float total = 0.0f;
    for (engine::AnimationState* state : animation->States()) {
        if (!state->enabled || state->weight <= 0.0f) continue;
        // Counted before the lookup, so a clip without a pose still dilutes the others: weight 1
        // with a pose and 1 without give half the pose.
        total += state->weight;
        const auto found = poses.find(state->Name());
        if (found == poses.end()) continue;
        const float length = state->Length();
        // A clip of zero length is read at its start, which avoids dividing by zero.
        const float t = length > 0.0f ? state->WrappedTime() / length : 0.0f;
        const Pose p = Evaluate(found->second, t);
        for (const Channel& c : CHANNELS) sum.*(c.member) += p.*(c.member) * state->weight;
    }
    // Weights under 1 in all leave the rest of the way at rest; over 1 they share the pose.
    if (total > 1.0f) {
        for (const Channel& c : CHANNELS) sum.*(c.member) /= total;
    }
    return sum;
}

void RunnerPoser::LateUpdate() { Apply(CurrentPose()); }

void RunnerPoser::Apply(const Pose& pose) {
    const float limbAngles[LIMB_COUNT] = {pose.armLeft, pose.armRight, pose.legLeft, pose.legRight, pose.torso};
    for (int i = 0; i < LIMB_COUNT; ++i) {
        // The offset is on the right, so the limb turns about its own rest axes.
        if (_joints[i].transform) _joints[i].transform->SetLocalRotation(_joints[i].rest * Pitch(limbAngles[i]));
    }
    if (!body) return;
    // Pitch acts first, then lean; placed left of the rest rotation, both turn about the axes of
    // the body's parent.
    const glm::quat turn = Lean(pose.lean) * Pitch(pose.pitch);
    body->SetLocalRotation(turn * _bodyRest);
    // Moves the body so that the pivot stays put while it turns. With the pivot at (0, 5, 0) and a
    // pitch of 180, turn * pivot is (0, -5, 0), which lifts the body by 10. The drop is taken off
    // afterwards, straight down whatever the turn.
    body->SetLocalPosition(_bodyRestPosition + pivot - turn * pivot - glm::vec3(0.0f, pose.drop, 0.0f));
}

} // namespace lanebound

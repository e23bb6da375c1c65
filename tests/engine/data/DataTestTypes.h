// Small components for the scene-data tests: a piece that links to another and a follower with
// object, component and list references. Awake records what it saw, to show references are set
// before any component wakes.
#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace data_test {

class TestPiece : public engine::Component {
public:
    float length = 10.0f;
    std::string label = "unset";
    TestPiece* next = nullptr;

    int awakeCount = 0;
    TestPiece* nextAtAwake = nullptr;
    float lengthAtAwake = 0.0f;

    void Awake() override {
        ++awakeCount;
        nextAtAwake = next;
        lengthAtAwake = length;
    }
};

class TestFollower : public engine::Component {
public:
    engine::GameObject* target = nullptr;
    TestPiece* piece = nullptr;
    std::vector<engine::Transform*> stops;
    glm::vec3 offset{0.0f};
    float speed = 1.0f;
    engine::TemplateRef spawn;

    int awakeCount = 0;
    engine::GameObject* targetAtAwake = nullptr;

    void Awake() override {
        ++awakeCount;
        targetAtAwake = target;
    }
};

inline void RegisterDataTestTypes(engine::ComponentRegistry& registry) {
    engine::TypeBuilder<TestPiece>(registry, "TestPiece")
        .Field("length", &TestPiece::length)
        .Field("label", &TestPiece::label)
        .Ref("next", &TestPiece::next);
    engine::TypeBuilder<TestFollower>(registry, "TestFollower")
        .Ref("target", &TestFollower::target)
        .Ref("piece", &TestFollower::piece)
        .Refs("stops", &TestFollower::stops)
        .Field("offset", &TestFollower::offset)
        .Field("speed", &TestFollower::speed)
        .Field("spawn", &TestFollower::spawn);
}

} // namespace data_test

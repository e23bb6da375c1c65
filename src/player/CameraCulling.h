// Per-layer culling distances of the chase camera and its full-screen white flash: while enabled,
// the camera image is drawn through a tint material whose "_TintValue" rises to white and falls back.
#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Camera;
class Material;
} // namespace engine

namespace lanebound {

class CameraCulling : public engine::Component {
public:
    static constexpr const char* TINT_PROPERTY = "_TintValue";

    // Creates the tint material when none is set and switches itself off until a flash.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The flash, one step per frame while enabled.
    void Update() override;

    // The culling distance of the "TransparentFX" layer; the whole table goes to the camera.
    void SetTransparentFXCullingDistance(float value);
    // Whitens in duration / 3 and clears in 2 · duration / 3; nothing with reduced motion.
    void SetToWhiteAndThenBack(float duration);

    std::array<float, 32> distances{};
    std::shared_ptr<engine::Material> mat;
    std::string fadeShader = "WhiteFade";
    bool SetWhiteIn = false;
    bool SetWhiteOut = false;
    float ChangeTime = 0.3f;
    float factor = 0.0f;

private:
    void SetTint(float value);
    engine::Camera* _camera = nullptr;
};

} // namespace lanebound

/*
 * Fades the camera image to white and back, and passes a table of per-layer culling distances to
 * the camera. The component's enabled state brackets a flash: a request enables it and resets the
 * phase, enabling attaches the tint material, Update moves the shared factor up and then down, and
 * the last step disables the component again.
 */
#include "player/CameraCulling.h"

#include "profile/Settings.h"

#include "engine/core/Time.h"
#include "engine/physics/LayerNames.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace lanebound {

void CameraCulling::Awake() {
    _camera = gameObject().GetComponent<engine::Camera>();
    if (!mat) mat = std::make_shared<engine::Material>("WhiteFlash", fadeShader);
    SetEnabled(false);
}

void CameraCulling::OnEnable() {
    if (_camera) _camera->overlayMaterial = mat;
}

void CameraCulling::OnDisable() {
    // Another overlay put on the camera in the meantime is left in place.
    if (_camera && _camera->overlayMaterial == mat) _camera->overlayMaterial = nullptr;
}

// The last step of a phase may overshoot; the tint itself stays within clear and white.
void CameraCulling::SetTint(float value) {
    if (mat) mat->SetFloat(TINT_PROPERTY, std::clamp(value, 0.0f, 1.0f));
}

void CameraCulling::Update() {
    const float dt = engine::Time::DeltaTime();
    if (SetWhiteIn) {
        if (factor < 1.0f) {
            // With ChangeTime 0.3 and a 0.02 s frame, this adds 0.2 per frame; the fall below
            // takes off 0.1.
            factor += dt / ChangeTime * 3.0f;
            SetTint(factor);
        } else {
            // The turn takes a frame of its own, still fully white.
            SetTint(factor);
            SetWhiteIn = false;
            SetWhiteOut = true;
        }
        return;
    }
    if (!SetWhiteOut) return;
    if (factor > 0.0f) {
        factor -= dt / ChangeTime * 1.5f;
        SetTint(factor);
        return;
    }
    factor = 0.0f;
    SetTint(0.0f);
    SetWhiteOut = false;
    SetEnabled(false);
}

void CameraCulling::SetTransparentFXCullingDistance(float value) {
    const int layer = engine::LayerNames::Shared().NameToLayer("TransparentFX");
    // An unknown layer name leaves the table unchanged.
    if (layer >= 0 && layer < static_cast<int>(distances.size())) distances[static_cast<std::size_t>(layer)] = value;
    if (_camera) _camera->SetLayerCullDistances(distances);
}

void CameraCulling::SetToWhiteAndThenBack(float duration) {
    // Reduced motion: no flash at all.
    if (Settings::ReducedMotion()) return;
    SetEnabled(true);
    ChangeTime = duration;
    // A request during a running flash starts again from clear.
    factor = 0.0f;
    SetWhiteIn = true;
    SetWhiteOut = false;
}

} // namespace lanebound

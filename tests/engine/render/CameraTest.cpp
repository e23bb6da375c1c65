// Camera projections and per-layer cull distances.
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using namespace engine;

class CameraTest : public testing_support::EngineFixture {
protected:
    // The tag is what lets Camera::Main() find this camera. Angles are in degrees.
    Camera& MakeCamera(glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& o = world().CreateGameObject("Camera");
        o.SetTag(Camera::MAIN_CAMERA_TAG);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ScreenCentreAtDepthTwoIsTwoUnitsAlongForward) {
    Camera& camera = MakeCamera({0.0f, 10.0f, -5.0f}, {30.0f, 0.0f, 0.0f});
    const Screen& screen = world().Get<Screen>();
    // The pixel positions below are written for this screen size, with 270, 480 as its exact
    // centre, so the test stops if the size differs.
    ASSERT_EQ(screen.Width(), 540);
    ASSERT_EQ(screen.Height(), 960);
    // The first two values are pixels and the third is depth in world units. The centre pixel lies
    // on the view axis, so the point is straight ahead whatever the pitch.
    const glm::vec3 p = camera.ScreenToWorldPoint({270.0f, 480.0f, 2.0f});
    ExpectNear(p, camera.transform().Position() + camera.transform().Forward() * 2.0f);
    EXPECT_EQ(Camera::Main(), &camera);
    EXPECT_NEAR(camera.Aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera& camera = MakeCamera({3.0f, 33.0f, -40.0f}, {25.0f, -10.0f, 0.0f});
    // The field of view is the vertical angle. Dividing by the aspect of 0.5625 gives about 76.4
    // degrees.
    camera.fieldOfView = 43.0f / camera.Aspect();
    // Takes in opposite corners, points off the axis and depths from 0.5 to 300.
    const glm::vec3 screens[] = {{0, 0, 2}, {540, 960, 2}, {100, 700, 15}, {270, 480, 0.5f}, {539, 1, 300}};
    for (const glm::vec3& s : screens) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y << "," << s.z);
        // Here x and y are compared in pixels after two conversions, so the tolerance is wider
        // than the default.
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(s)), s, 2e-2f);
    }
    // The top edge of the screen at depth d lies d * tan(fov / 2) above the axis.
    const glm::vec3 top = camera.ScreenToWorldPoint({270.0f, 960.0f, 10.0f});
    // Undoing the camera's position and rotation leaves the point in camera space, where y is the
    // height above the view axis.
    const glm::vec3 local = glm::inverse(camera.transform().Rotation()) * (top - camera.transform().Position());
    // At depth 10 with half an angle of about 38.2 degrees, this comes to about 7.88.
    EXPECT_NEAR(local.y, 10.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f), 1e-3f);
    // A ray through a pixel passes through that pixel's world points.
    const Ray ray = camera.ScreenPointToRay({100.0f, 700.0f});
    const glm::vec3 onRay = camera.ScreenToWorldPoint({100.0f, 700.0f, 15.0f});
    // The cross product vanishes when the offset from the origin is parallel to the direction,
    // which means the point lies on the ray's line.
    EXPECT_NEAR(glm::length(glm::cross(onRay - ray.origin, ray.direction)), 0.0f, 1e-3f);
}

TEST_F(CameraTest, LayerCullDistancesAreStoredAndZeroMeansFarPlane) {
    Camera& camera = MakeCamera();
    camera.farClipPlane = 700.0f;
    // The braces set all entries to zero, so just layers 1 and 31 get a limit of their own.
    std::array<float, Camera::LAYER_COUNT> distances{};
    distances[1] = 200.0f;
    distances[31] = 50.0f;
    camera.SetLayerCullDistances(distances);
    EXPECT_EQ(camera.layerCullDistances[1], 200.0f);
    EXPECT_EQ(camera.CullDistanceFor(1), 200.0f);
    EXPECT_EQ(camera.CullDistanceFor(31), 50.0f);
    EXPECT_EQ(camera.CullDistanceFor(0), 700.0f);
    // The camera is at the origin, so z is the distance; 199 and 201 lie on either side of the
    // limit of 200.
    EXPECT_TRUE(camera.IsWithinCullDistance(1, {0.0f, 0.0f, 199.0f}));
    EXPECT_FALSE(camera.IsWithinCullDistance(1, {0.0f, 0.0f, 201.0f}));
    EXPECT_TRUE(camera.IsWithinCullDistance(0, {0.0f, 0.0f, 699.0f}));
}

} // namespace

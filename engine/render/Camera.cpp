// Main camera look-up and the screen-to-world mapping of an orthographic view.
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Chooses the camera that shows the world and converts points between reference pixels and world
// units. Both conversions start from Pose() and undo each other: screen to world scales, turns,
// then moves, and world to screen takes those steps backwards. Turn rotates counter-clockwise for
// positive degrees.
Vec2 Turn(Vec2 v, float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    world.ForEachObject(
        [&](GameObject& o) {
            for (Camera* c : o.GetComponents<Camera>()) {
                if (!c->enabled()) continue;
                // Kept as the fallback while the search for a tagged camera goes on.
                if (!first) first = c;
                if (o.CompareTag("MainCamera")) {
                    tagged = c;
                    return false;
                }
            }
            return true;
        },
        false);
    return tagged ? tagged : first;
}

// Without a camera only the size is derived from the scene; position, z, turn and background keep
// the CameraPose defaults.
CameraPose Camera::MainPose(const World& world) {
    if (const Camera* c = Main(world)) return c->Pose();
    CameraPose pose;
    pose.orthographicSize = world.sceneSettings().referenceResolution.y * 0.5f;
    return pose;
}

CameraPose Camera::Pose() const {
    CameraPose pose;
    const Vec3 p = transform().position();
    pose.position = {p.x, p.y};
    pose.z = p.z;
    pose.eulerZ = transform().eulerZ();
    // Zero or a negative size falls back to half the reference height, so WorldToScreenPoint does
    // not divide by an unset size.
    pose.orthographicSize = orthographicSize > 0 ? orthographicSize : world().sceneSettings().referenceResolution.y * 0.5f;
    pose.background = backgroundColor;
    return pose;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const CameraPose pose = Pose();
    const Vec2 res = world().sceneSettings().referenceResolution;
    // With a reference height of 1400 and a size of 350 this is 350 / 700 = 0.5, so a point 200
    // pixels right of the centre lies 100 units along the camera's own x axis.
    const float unitsPerPixel = pose.orthographicSize / (res.y * 0.5f);
    const Vec2 local = (Vec2{screen.x, screen.y} - res * 0.5f) * unitsPerPixel;
    const Vec2 w = pose.position + Turn(local, pose.eulerZ);
    return {w.x, w.y, pose.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const CameraPose pose = Pose();
    const Vec2 res = world().sceneSettings().referenceResolution;
    const float pixelsPerUnit = (res.y * 0.5f) / pose.orthographicSize;
    // The offset from the camera is taken before turning back, since the turn is about the
    // camera's position.
    const Vec2 local = Turn(Vec2{worldPoint.x, worldPoint.y} - pose.position, -pose.eulerZ);
    const Vec2 s = local * pixelsPerUnit + res * 0.5f;
    return {s.x, s.y, worldPoint.z - pose.z};
}

// A screen z of 0 starts the ray at the camera's own z; the direction is constant because
// orthographic rays are parallel.
Camera::Ray Camera::ScreenPointToRay(Vec2 screen) const { return {ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}}; }

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Name("Camera")
        .Base<Component>()
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine

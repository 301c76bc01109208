// The orthographic camera that shows the world: where it is and how it is
// turned come from its transform, how much it shows from orthographicSize
// (half the view height in world units), and it clears to its background.
// UI canvases are drawn in screen space and do not follow it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class World;

// Where the world is seen from; what a scene without a camera gets is the
// identity of engine/input/Screen.h: centred, one unit a reference pixel.
struct CameraPose {
    Vec2 position{0, 0};
    float z = -10;
    float eulerZ = 0;
    float orthographicSize = 700;
    Color background{142 / 255.0f, 214 / 255.0f, 245 / 255.0f, 1};  // Sky
};

class Camera : public Component {
public:
    float orthographicSize = 0;  // 0: half the scene's reference height
    Color backgroundColor{142 / 255.0f, 214 / 255.0f, 245 / 255.0f, 1};

    // The first active, enabled camera tagged "MainCamera", else the first active, enabled one.
    static Camera* Main(const World& world);
    // The main camera's pose, or the default one when the scene has none.
    static CameraPose MainPose(const World& world);
    CameraPose Pose() const;

    // Screen points are reference pixels with the origin bottom-left (as input
    // gives them); a screen z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    struct Ray {
        Vec3 origin, direction;
    };
    Ray ScreenPointToRay(Vec2 screen) const;

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine

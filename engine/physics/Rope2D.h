// A rope from this object to `target`: a chain of small dynamic bodies
// ("Joint_1" … under this object) tied by rope-like distance joints, hanging
// and swinging between its two ends, with its points ready for a line renderer.
// An end without a Rigidbody2D gets a kinematic one for as long as the rope
// stands, so it can be moved by its transform and pull the rope along.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody2D;
class Joint2D;

class Rope2D final : public Component {
public:
    Ref<GameObject> target;
    float resolution = 0.05f;  // rope points per world unit of the distance between the ends (at least 2)
    float segmentMass = 0.1f;
    float linearDrag = 0.1f;
    float segmentRadius = 0;  // above 0, each segment gets a circle collider of this radius
    float slack = 0;          // extra length, as a fraction of the distance between the ends
    bool buildOnStart = true;

    // Builds the rope between the ends as they stand; logs and does nothing without a target or when built.
    void Build();
    // Takes the rope down again: its segments are destroyed, bodies it added are removed.
    void DestroyRope();
    bool built() const { return built_; }
    int pointCount() const { return built_ ? static_cast<int>(segments_.size()) + 2 : 0; }
    // This object's position, every segment's, the target's; empty when not built.
    std::vector<Vec3> Points() const;

    void Start() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<Rope2D>& t);

private:
    Rigidbody2D* EndBody(GameObject& end, Ref<Rigidbody2D>& added);

    bool built_ = false;
    std::vector<Ref<GameObject>> segments_;
    Ref<Rigidbody2D> addedStartBody_, addedEndBody_;
    Ref<Joint2D> addedJoint_;  // the direct tie when the rope has no segments
};

}  // namespace engine

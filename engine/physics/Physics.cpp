// Registration of the physics component types and the system's factory.
#include "engine/physics/Physics.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Register<BoxCollider2D>();
    types.Register<CircleCollider2D>();
    types.Register<PolygonCollider2D>();
    types.Register<EdgeCollider2D>();
    types.Register<CanvasQuadCollider>();
    types.Register<Rigidbody2D>();
    types.Register<HingeJoint2D>();
    types.Register<DistanceJoint2D>();
    types.Register<Rope2D>();
}

std::unique_ptr<WorldSystem> MakePhysicsSystem(World& world) { return std::make_unique<PhysicsSystem>(world); }

}  // namespace engine

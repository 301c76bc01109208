// What the application plugs in for 2D physics: the collider, body, joint and
// rope component types and the per-world physics system. Including this brings
// in everything game code needs to work with physics.
//
//   RegisterPhysicsTypes(types);                 // once
//   world.AddSystem(MakePhysicsSystem(world));   // each run, after the event system
#pragma once

#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Rope2D.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types);
std::unique_ptr<WorldSystem> MakePhysicsSystem(World& world);

}  // namespace engine

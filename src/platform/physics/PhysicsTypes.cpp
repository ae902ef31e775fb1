// Registering this folder's component types.
#include "platform/physics/PhysicsTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/HeightfieldCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace pw::platform::physics {

namespace {
using Types = core::TypeList<BoxCollider, CapsuleCollider, HeightfieldCollider, MeshCollider,
                             RigidBody, SphereCollider, WheelCollider>;
}

// Registers and unregisters this folder's seven component types in one call each. Both functions
// use the same Types list, so a component added to that list is covered by both, and one left out
// of it is handled by neither.
void RegisterPhysicsTypes(core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterPhysicsTypes(core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::platform::physics

/*
 * Binds the type names used in templates to the physics component classes through
 * ComponentRegistry.
 */
#include "platform/physics/Registration.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/ComponentRegistry.h"

namespace Physics {

void RegisterComponentTypes() {
    // The lambda initializes a function-local static, so it runs on the first call only; C++ makes
    // concurrent first callers wait until it has finished.
    static const bool done = [] {
        using Scene::ComponentRegistry;
        ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
        ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
        ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
        ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
        ComponentRegistry::Register<ChainCollider2D>("ChainCollider2D");
        return true;
    }();
    (void)done;
}

}  // namespace Physics

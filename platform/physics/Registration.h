#pragma once

namespace Physics {

// Names the physics components for templates: "Rigidbody2D", "CircleCollider2D", "BoxCollider2D",
// "PolygonCollider2D", "ChainCollider2D". Idempotent; call it before the first template that holds them.
void RegisterComponentTypes();

}  // namespace Physics

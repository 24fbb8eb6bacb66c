/*
 * Turns scene layer names into bits and keeps a table in which bit b of row a says whether layers
 * a and b collide. The overload of SetCollision that takes names resolves both and hands over to
 * the one that takes indices.
 */
#include "platform/physics/Layers.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/LayerMask.h"

namespace Physics {

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        const int layer = Scene::LayerMask::NameToLayer(name);
        if (IsValid(layer)) {
            // Layers 0 and 3 give 1 | 8 = 9.
            mask |= LayerMask{1} << layer;
        }
    }
    return mask;
}

// Both rows are written because Collide and CollisionMask read just one: clearing (2, 5) drops bit
// 5 of row 2 and bit 2 of row 5.
void Layers::SetCollision(int a, int b, bool collide) {
    if (!IsValid(a) || !IsValid(b)) {
        return;
    }
    if (collide) {
        matrix_[a] |= LayerMask{1} << b;
        matrix_[b] |= LayerMask{1} << a;
    } else {
        matrix_[a] &= ~(LayerMask{1} << b);
        matrix_[b] &= ~(LayerMask{1} << a);
    }
}

bool Layers::SetCollision(std::string_view a, std::string_view b, bool collide) {
    const int la = Scene::LayerMask::NameToLayer(a);
    const int lb = Scene::LayerMask::NameToLayer(b);
    if (!IsValid(la) || !IsValid(lb)) {
        Core::Log::Error("Physics: unknown layer in SetCollision: " + std::string(la < 0 ? a : b));
        return false;
    }
    SetCollision(la, lb, collide);
    return true;
}

bool Layers::Collide(int a, int b) const {
    if (!IsValid(a) || !IsValid(b)) {
        return false;
    }
    return (matrix_[a] >> b) & 1u;
}

}  // namespace Physics

#pragma once
// Which pairs of layers (0..31) collide. Layer names are the scene's (Scene::LayerMask); a world holds
// one matrix, and every pair collides until told otherwise.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Physics {

/// One bit per layer.
using LayerMask = uint32_t;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    Layers() { matrix_.fill(~LayerMask{0}); }

    /// Mask of the named scene layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    /// Symmetric: (a, b) and (b, a) are one setting. Out-of-range layers are ignored.
    void SetCollision(int a, int b, bool collide);
    /// By scene layer name; false (logged) when a name is unknown.
    bool SetCollision(std::string_view a, std::string_view b, bool collide);
    bool Collide(int a, int b) const;
    /// The layers that collide with `layer`.
    LayerMask CollisionMask(int layer) const { return IsValid(layer) ? matrix_[layer] : 0; }

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }

private:
    std::array<LayerMask, kCount> matrix_;
};

}  // namespace Physics

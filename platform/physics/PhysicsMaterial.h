#pragma once
// Friction and bounciness shared by the colliders that use it. Changing a value reaches every collider
// that uses the material before the next step.

#include <cstdint>
#include <string>

namespace Physics {

class PhysicsMaterial {
public:
    static constexpr float kDefaultFriction = 0.4f;

    explicit PhysicsMaterial(std::string name = {}, float bounciness = 0.f, float friction = kDefaultFriction)
        : name_(std::move(name)), bounciness_(bounciness), friction_(friction) {}

    const std::string& Name() const { return name_; }
    /// Restitution, 0 (no bounce) to 1 (elastic).
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float value) {
        bounciness_ = value;
        ++version_;
    }
    /// Coulomb friction coefficient, 0 or more.
    float Friction() const { return friction_; }
    void SetFriction(float value) {
        friction_ = value;
        ++version_;
    }
    /// Grows on every change, so colliders notice a changed material without a back-reference.
    uint64_t Version() const { return version_; }

private:
    std::string name_;
    float bounciness_;
    float friction_;
    uint64_t version_ = 0;
};

}  // namespace Physics

/*
 * Converts between the engine's vector and colour values and plain structs that can list their own
 * members. An engine value enters a form through a one-argument constructor and leaves through a
 * conversion operator; the quaternion form converts only to and from the other forms, and the mesh
 * form is pure data. Fields() gives the code that walks a record each member's name paired with
 * its pointer. Forms refer to forms declared above them, except the two colour forms, which
 * convert into each other and so need their bodies placed after both.
 */
#pragma once
// Plain save forms of the engine's value types, with conversions both ways. A form with fewer
// components fills the missing ones with 0 (also the w of a quaternion).
#include <cstdint>
#include <tuple>
#include <vector>

#include "framework/persist/RecordType.h"
#include "platform/core/Math.h"

namespace Norvik::Extra::Persist::Types {

struct Vector4Save;

struct Vector2Save {
    float x = 0, y = 0;
    Vector2Save() = default;
    Vector2Save(float x_, float y_) : x(x_), y(y_) {}
    Vector2Save(const Core::Vector2& v) : x(v.x), y(v.y) {}
    // Dropping z loses it for good: (1, 2, 3) is held as (1, 2) and converts back to a
    // three-component vector as (1, 2, 0).
    Vector2Save(const Core::Vector3& v) : x(v.x), y(v.y) {}
    operator Core::Vector2() const { return {x, y}; }
    operator Core::Vector3() const { return {x, y, 0}; }
    static constexpr auto Fields() {
        // The quoted name is independent of the C++ identifier, so renaming a member need not
        // change the name given here.
        return std::tuple{Member("x", &Vector2Save::x), Member("y", &Vector2Save::y)};
    }
};

struct Vector3Save {
    float x = 0, y = 0, z = 0;
    Vector3Save() = default;
    Vector3Save(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vector3Save(const Core::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    Vector3Save(const Core::Vector2& v) : x(v.x), y(v.y) {}
    Vector3Save(const Vector2Save& v) : x(v.x), y(v.y) {}
    operator Core::Vector3() const { return {x, y, z}; }
    operator Core::Vector2() const { return {x, y}; }
    // Narrowing is an operator here because Vector2Save comes first and has no constructor taking
    // this type.
    operator Vector2Save() const { return {x, y}; }
    static constexpr auto Fields() {
        return std::tuple{Member("x", &Vector3Save::x), Member("y", &Vector3Save::y),
                          Member("z", &Vector3Save::z)};
    }
};

struct Vector4Save {
    float x = 0, y = 0, z = 0, w = 0;
    Vector4Save() = default;
    Vector4Save(float x_, float y_, float z_ = 0, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
    Vector4Save(const Core::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    Vector4Save(const Core::Vector2& v) : x(v.x), y(v.y) {}
    Vector4Save(const Vector3Save& v) : x(v.x), y(v.y), z(v.z) {}
    Vector4Save(const Vector2Save& v) : x(v.x), y(v.y) {}
    operator Core::Vector3() const { return {x, y, z}; }
    operator Core::Vector2() const { return {x, y}; }
    operator Vector3Save() const { return {x, y, z}; }
    operator Vector2Save() const { return {x, y}; }
    static constexpr auto Fields() {
        return std::tuple{Member("x", &Vector4Save::x), Member("y", &Vector4Save::y),
                          Member("z", &Vector4Save::z), Member("w", &Vector4Save::w)};
    }
};

struct QuaternionSave {
    // All four start at 0, so a default value is (0, 0, 0, 0) and not the identity rotation, whose
    // w is 1.
    float x = 0, y = 0, z = 0, w = 0;
    QuaternionSave() = default;
    QuaternionSave(float x_, float y_, float z_, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
    QuaternionSave(const Vector4Save& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
    QuaternionSave(const Vector3Save& v) : x(v.x), y(v.y), z(v.z) {}
    // An engine vector is reached from here only by way of Vector4Save, and that takes an explicit
    // step, since C++ applies at most one user-defined conversion implicitly.
    operator Vector4Save() const { return {x, y, z, w}; }
    static constexpr auto Fields() {
        return std::tuple{Member("x", &QuaternionSave::x), Member("y", &QuaternionSave::y),
                          Member("z", &QuaternionSave::z), Member("w", &QuaternionSave::w)};
    }
};

struct Color32Save;

struct ColorSave {
    float r = 0, g = 0, b = 0, a = 0;
    ColorSave() = default;
    // With three arguments alpha stays 0, so an opaque colour has to pass 1 itself.
    ColorSave(float r_, float g_, float b_, float a_ = 0) : r(r_), g(g_), b(b_), a(a_) {}
    ColorSave(const Core::Color& c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
    // Only declared here, because the body reads members of Color32Save, which is still incomplete
    // at this point.
    ColorSave(const Color32Save& c);
    operator Core::Color() const { return {r, g, b, a}; }
    static constexpr auto Fields() {
        return std::tuple{Member("r", &ColorSave::r), Member("g", &ColorSave::g), Member("b", &ColorSave::b),
                          Member("a", &ColorSave::a)};
    }
};

struct Color32Save {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    Color32Save() = default;
    Color32Save(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 0) : r(r_), g(g_), b(b_), a(a_) {}
    // Components are clamped to [0, 1] and scaled to 0..255, rounded.
    Color32Save(const ColorSave& c);
    // Goes through ColorSave so that clamping and rounding are done in one place.
    Color32Save(const Core::Color& c) : Color32Save(ColorSave(c)) {}
    // Two conversions: the explicit one to ColorSave scales the bytes to 0..1, then ColorSave's
    // own operator makes the engine colour.
    operator Core::Color() const { return ColorSave(*this); }
    static constexpr auto Fields() {
        return std::tuple{Member("r", &Color32Save::r), Member("g", &Color32Save::g),
                          Member("b", &Color32Save::b), Member("a", &Color32Save::a)};
    }
};

// The float divisor matters: 128 / 255.0f is about 0.502, while an integer division would give 0
// for every byte below 255.
inline ColorSave::ColorSave(const Color32Save& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

inline Color32Save::Color32Save(const ColorSave& c) {
    // The cast cuts off the fraction, so adding 0.5 first rounds to nearest: 0.5 gives 127.5 + 0.5
    // = 128, and 1 gives 255.5, cut to 255. Clamping has to come first, because casting a float
    // outside the byte's range is undefined; 2.0 thus ends as 255 and -1.0 as 0.
    auto byte = [](float v) { return static_cast<uint8_t>(Core::Mathf::Clamp01(v) * 255.0f + 0.5f); };
    r = byte(c.r);
    g = byte(c.g);
    b = byte(c.b);
    a = byte(c.a);
}

// The data of a mesh; how a mesh is made from it is up to its user (nothing in the game stores one).
struct MeshSave {
    // Nothing here ties the lengths of these arrays together, so code that builds a mesh has to
    // check them itself.
    std::vector<Vector3Save> vertices;
    std::vector<int32_t> triangles;
    std::vector<Vector2Save> uv;
    std::vector<Vector3Save> normals;
    std::vector<ColorSave> colors;
    std::vector<Color32Save> colors32;
    static constexpr auto Fields() {
        return std::tuple{Member("vertices", &MeshSave::vertices),
                          Member("triangles", &MeshSave::triangles),
                          Member("uv", &MeshSave::uv),
                          Member("normals", &MeshSave::normals),
                          Member("colors", &MeshSave::colors),
                          Member("colors32", &MeshSave::colors32)};
    }
};

}  // namespace Norvik::Extra::Persist::Types

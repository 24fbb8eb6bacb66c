#pragma once
// Private: the 2D affine map (with z passed through) behind Transform. Not part of the public API.

#include <cmath>

#include "platform/core/Math.h"

namespace Scene::detail {

struct Affine {
    // xy' = [a b; c d] * xy + (tx, ty);  z' = sz * z + tz
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;

    static Affine Local(const Core::Vector3& pos, float zDegrees, const Core::Vector3& scale) {
        const float r = zDegrees * Core::Mathf::Deg2Rad;
        // Most objects are not turned, and every world position walks the parent chain: skip the trig
        // for a zero angle. sin(+-0) is +-0 and cos(+-0) is 1 exactly, so the result is the same.
        const float cs = r == 0.f ? 1.f : std::cos(r);
        const float sn = r == 0.f ? r : std::sin(r);
        return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, pos.x, pos.y, scale.z, pos.z};
    }
    // this after inner: (this * inner)(p) = this(inner(p))
    Affine operator*(const Affine& l) const {
        return {a * l.a + b * l.c,        a * l.b + b * l.d,        c * l.a + d * l.c, c * l.b + d * l.d,
                a * l.tx + b * l.ty + tx, c * l.tx + d * l.ty + ty, sz * l.sz,         sz * l.tz + tz};
    }
    Core::Vector3 Point(const Core::Vector3& p) const {
        return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz};
    }
    Core::Vector3 Vector(const Core::Vector3& v) const {
        return {a * v.x + b * v.y, c * v.x + d * v.y, sz * v.z};
    }
    // Inverse maps; a degenerate (zero-scale) axis maps to 0 instead of infinity.
    Core::Vector3 InversePoint(const Core::Vector3& p) const {
        return InverseVector({p.x - tx, p.y - ty, p.z - tz});
    }
    Core::Vector3 InverseVector(const Core::Vector3& v) const {
        const float det = a * d - b * c;
        Core::Vector3 out{0, 0, 0};
        if (std::fabs(det) > 1e-20f) {
            out.x = (d * v.x - b * v.y) / det;
            out.y = (-c * v.x + a * v.y) / det;
        }
        out.z = sz != 0 ? v.z / sz : 0;
        return out;
    }
};

}  // namespace Scene::detail

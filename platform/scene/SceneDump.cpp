/*
 * Writes scene objects as indented text: one line per object, then its components, then its
 * children one level deeper. DumpObject does the recursion for both Dump and DumpAll, and values
 * at their defaults are mostly left out to keep the text short. Components add their own fields
 * through DumpFields, using the same Field and Number helpers, so numbers look alike throughout.
 */
#include "platform/scene/SceneDump.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace Scene {

namespace {
void DumpObject(const GameObject& o, int depth, std::string& out) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    const Transform& t = o.transform();
    out += indent + o.name();
    if (!o.activeSelf()) {
        out += " (inactive)";
    }
    SceneDump::Field(out, "pos", SceneDump::Vector(t.localPosition()));
    const Core::Vector3 rot = t.localEulerAngles();
    // A turn about z alone is written as a single number, other rotations as a vector, and no
    // rotation as nothing.
    if (rot.x != 0 || rot.y != 0) {
        SceneDump::Field(out, "rot", SceneDump::Vector(rot));
    } else if (rot.z != 0) {
        SceneDump::Field(out, "rot", SceneDump::Number(rot.z));
    }
    if (!(t.localScale() == Core::Vector3{1, 1, 1})) {
        SceneDump::Field(out, "scale", SceneDump::Vector(t.localScale()));
    }
    if (o.layer() != 0) {
        SceneDump::Field(out, "layer", LayerMask::LayerToName(o.layer()));
    }
    out += '\n';
    for (const auto& c : o.components()) {
        // A plain transform is already covered by the object's own line; a RectTransform still
        // gets a line for its anchors and size.
        if (c.get() == &t && dynamic_cast<const RectTransform*>(&t) == nullptr) {
            continue;
        }
        out += indent + "  " + c->TypeName();
        if (!c->enabled()) {
            out += " (disabled)";
        }
        if (c.get() == &t) {
            const auto& rt = static_cast<const RectTransform&>(t);
            rt.RectTransform::DumpFields(out);
        } else {
            c->DumpFields(out);
        }
        out += '\n';
    }
    for (int i = 0; i < t.childCount(); ++i) {
        DumpObject(t.GetChild(i)->gameObject(), depth + 1, out);
    }
}
}  // namespace

std::string SceneDump::Dump(const GameObject& object) {
    std::string out;
    DumpObject(object, 0, out);
    return out;
}

// Without a current scene manager the result is an empty string.
std::string SceneDump::DumpAll() {
    std::string out;
    if (SceneManager* sm = SceneManager::Current()) {
        for (GameObject* root : sm->GetRootGameObjects()) {
            DumpObject(*root, 0, out);
        }
    }
    return out;
}

std::string SceneDump::Number(double value) {
    // Values this small would print as zero anyway, but -0.0004 would keep its sign and come out
    // as "-0".
    if (std::fabs(value) < 0.0005) {
        value = 0;  // no "-0"
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", value);
    std::string s = buf;
    // Strips zeros only as far as the decimal point, which goes next: "1.500" becomes "1.5", and
    // "10.000" becomes "10" rather than "1".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

std::string SceneDump::Vector(const Core::Vector2& v) {
    return "(" + Number(v.x) + "," + Number(v.y) + ")";
}

std::string SceneDump::Vector(const Core::Vector3& v) {
    return "(" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + ")";
}

std::string SceneDump::Colour(const Core::Color& c) {
    return c.ToHex();
}

void SceneDump::Field(std::string& out, const char* key, const std::string& value) {
    out += ' ';
    out += key;
    out += '=';
    out += value;
}

}  // namespace Scene

#pragma once
// Scene dump: the tree as indented text, for debugging and for tests. One line per object:
//   <indent>Name[ (inactive)] pos=(x,y,z)[ rot=z][ scale=(x,y,z)][ layer=UI]
// then one line per component (transforms excepted unless they are RectTransforms), indented one more:
//   <indent>  TypeName[ (disabled)] <its DumpFields>
// Indent is two spaces per depth. Numbers print with up to 3 decimals, trailing zeros dropped.

#include <string>

#include "platform/core/Math.h"

namespace Scene {

class GameObject;

class SceneDump {
public:
    // The object and its subtree.
    static std::string Dump(const GameObject& object);
    // Every root of the scene manager, in order.
    static std::string DumpAll();

    // Formatting helpers for DumpFields implementations.
    static std::string Number(double value);
    static std::string Vector(const Core::Vector2& v);
    static std::string Vector(const Core::Vector3& v);
    // "#RRGGBBAA"
    static std::string Colour(const Core::Color& c);
    // Appends " key=value".
    static void Field(std::string& out, const char* key, const std::string& value);
};

}  // namespace Scene

#pragma once
// Debug drawing of boxes as debug lines. Nothing is drawn here: the lines go to a list a front end (or a
// test) reads, cleared by whoever reads it; a long run keeps the latest 4096.
#include <vector>

#include "platform/core/Math.h"

namespace Game {

struct DebugLine {
    Core::Vector3 start;
    Core::Vector3 end;
    Core::Color color;
};

class Debug {
public:
    // A box: its origin and the eight corners relative to it, already rotated.
    struct Box {
        Core::Vector3 localFrontTopLeft, localFrontTopRight, localFrontBottomLeft, localFrontBottomRight;
        Core::Vector3 origin;

        Box() = default;
        // Front face = the -z half extent; the back corners are the negated opposite front corners.
        Box(Core::Vector3 origin, Core::Vector3 halfExtents, Core::Quaternion orientation);

        Core::Vector3 localBackTopLeft() const { return -localFrontBottomRight; }
        Core::Vector3 localBackTopRight() const { return -localFrontBottomLeft; }
        Core::Vector3 localBackBottomLeft() const { return -localFrontTopRight; }
        Core::Vector3 localBackBottomRight() const { return -localFrontTopLeft; }
        Core::Vector3 frontTopLeft() const { return origin + localFrontTopLeft; }
        Core::Vector3 frontTopRight() const { return origin + localFrontTopRight; }
        Core::Vector3 frontBottomLeft() const { return origin + localFrontBottomLeft; }
        Core::Vector3 frontBottomRight() const { return origin + localFrontBottomRight; }
        Core::Vector3 backTopLeft() const { return origin + localBackTopLeft(); }
        Core::Vector3 backTopRight() const { return origin + localBackTopRight(); }
        Core::Vector3 backBottomLeft() const { return origin + localBackBottomLeft(); }
        Core::Vector3 backBottomRight() const { return origin + localBackBottomRight(); }
    };

    static void DrawLine(Core::Vector3 start, Core::Vector3 end, Core::Color color);
    // The twelve edges.
    static void DrawBox(Core::Vector3 origin, Core::Vector3 halfExtents, Core::Quaternion orientation,
                        Core::Color color);
    static void DrawBox(const Box& box, Core::Color color);
    // The box at origin, the box moved by distance along direction, and the eight lines joining them.
    static void DrawBoxCastBox(Core::Vector3 origin, Core::Vector3 halfExtents, Core::Quaternion orientation,
                               Core::Vector3 direction, float distance, Core::Color color);
    // The box where a cast along direction hit, hitInfoDistance away.
    static void DrawBoxCastOnHit(Core::Vector3 origin, Core::Vector3 halfExtents,
                                 Core::Quaternion orientation, Core::Vector3 direction, float hitInfoDistance,
                                 Core::Color color);
    static Core::Vector3 RotatePointAroundPivot(Core::Vector3 point, Core::Vector3 pivot,
                                                Core::Quaternion rotation);

    static const std::vector<DebugLine>& Lines();
    static void ClearLines();
};

}  // namespace Game

/*
 * Turns boxes and box casts into line segments appended to one list shared by the whole process.
 * The drawing calls build a Box and pass its corners to DrawLine, the one place that adds to the
 * list and limits its size. Readers take the list through Lines and empty it with ClearLines.
 */
#include "framework/util/Debug.h"

namespace Game {

namespace {
constexpr size_t kMaxLines = 4096;

std::vector<DebugLine>& Store() {
    static std::vector<DebugLine> lines;
    return lines;
}

// The direction need not be unit length: (0, 0, 2) with distance 5 is scaled by 2.5 to (0, 0, 5).
// A zero direction gives no offset, which avoids a division by zero.
Core::Vector3 Along(Core::Vector3 direction, float distance) {
    const float m = direction.magnitude();
    return m > 0 ? direction * (distance / m) : Core::Vector3::zero();
}
}  // namespace

// Rotates about zero because the corners are stored relative to the origin, which the accessors
// add later. Four corners are enough since a box is symmetric about its centre: unrotated half
// extents (1, 2, 3) give front bottom right (1, -2, -3), negated to back top left (-1, 2, 3).
Debug::Box::Box(Core::Vector3 o, Core::Vector3 h, Core::Quaternion orientation) : origin(o) {
    const Core::Vector3 zero = Core::Vector3::zero();
    localFrontTopLeft = RotatePointAroundPivot({-h.x, h.y, -h.z}, zero, orientation);
    localFrontTopRight = RotatePointAroundPivot({h.x, h.y, -h.z}, zero, orientation);
    localFrontBottomLeft = RotatePointAroundPivot({-h.x, -h.y, -h.z}, zero, orientation);
    localFrontBottomRight = RotatePointAroundPivot({h.x, -h.y, -h.z}, zero, orientation);
}

void Debug::DrawLine(Core::Vector3 start, Core::Vector3 end, Core::Color color) {
    std::vector<DebugLine>& lines = Store();
    if (lines.size() >= kMaxLines) {
        // At 4096 lines the oldest 2048 go in one erase, so the push leaves 2049 and the cost of
        // shifting is not paid on every line.
        lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    }
    lines.push_back({start, end, color});
}

void Debug::DrawBox(const Box& b, Core::Color color) {
    DrawLine(b.frontTopLeft(), b.frontTopRight(), color);
    DrawLine(b.frontTopRight(), b.frontBottomRight(), color);
    DrawLine(b.frontBottomRight(), b.frontBottomLeft(), color);
    DrawLine(b.frontBottomLeft(), b.frontTopLeft(), color);
    DrawLine(b.backTopLeft(), b.backTopRight(), color);
    DrawLine(b.backTopRight(), b.backBottomRight(), color);
    DrawLine(b.backBottomRight(), b.backBottomLeft(), color);
    DrawLine(b.backBottomLeft(), b.backTopLeft(), color);
    DrawLine(b.frontTopLeft(), b.backTopLeft(), color);
    DrawLine(b.frontTopRight(), b.backTopRight(), color);
    DrawLine(b.frontBottomRight(), b.backBottomRight(), color);
    DrawLine(b.frontBottomLeft(), b.backBottomLeft(), color);
}

void Debug::DrawBox(Core::Vector3 origin, Core::Vector3 halfExtents, Core::Quaternion orientation,
                    Core::Color color) {
    DrawBox(Box(origin, halfExtents, orientation), color);
}

// Adds 32 lines: 8 joins, then 12 edges for each box.
void Debug::DrawBoxCastBox(Core::Vector3 origin, Core::Vector3 halfExtents, Core::Quaternion orientation,
                           Core::Vector3 direction, float distance, Core::Color color) {
    const Box start(origin, halfExtents, orientation);
    const Box end(origin + Along(direction, distance), halfExtents, orientation);
    DrawLine(start.frontTopLeft(), end.frontTopLeft(), color);
    DrawLine(start.frontTopRight(), end.frontTopRight(), color);
    DrawLine(start.frontBottomLeft(), end.frontBottomLeft(), color);
    DrawLine(start.frontBottomRight(), end.frontBottomRight(), color);
    DrawLine(start.backTopLeft(), end.backTopLeft(), color);
    DrawLine(start.backTopRight(), end.backTopRight(), color);
    DrawLine(start.backBottomLeft(), end.backBottomLeft(), color);
    DrawLine(start.backBottomRight(), end.backBottomRight(), color);
    DrawBox(start, color);
    DrawBox(end, color);
}

void Debug::DrawBoxCastOnHit(Core::Vector3 origin, Core::Vector3 halfExtents, Core::Quaternion orientation,
                             Core::Vector3 direction, float hitInfoDistance, Core::Color color) {
    DrawBox(Box(origin + Along(direction, hitInfoDistance), halfExtents, orientation), color);
}

Core::Vector3 Debug::RotatePointAroundPivot(Core::Vector3 point, Core::Vector3 pivot,
                                            Core::Quaternion rotation) {
    return rotation * (point - pivot) + pivot;
}

// The reference is to the live list, so later drawing or clearing changes what its holder sees.
const std::vector<DebugLine>& Debug::Lines() {
    return Store();
}

void Debug::ClearLines() {
    Store().clear();
}

}  // namespace Game

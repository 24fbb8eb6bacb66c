/*
 * Checks how local placement becomes world placement, first for plain transforms and then for
 * rectangles laid out by anchors. The plain cases move, turn and scale a parent and read the
 * child, then go the other way by setting world values and reading the local result. The rectangle
 * cases share one parent and child built in SetUp and derive size and position from anchors,
 * pivot, anchored position and size delta. The last test joins the two by carrying a rectangle's
 * corners through a moved and scaled parent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Transform.h"

using Scene::GameObject;

namespace {
// Allows 1e-4 on each axis because rotations leave small rounding errors. The label names the
// table case that failed.
void ExpectNear(const Core::Vector3& actual, const Core::Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}
}  // namespace

class TransformMath : public SceneFixture {};

TEST_F(TransformMath, WorldPositionComposesParentPlacement) {
    struct Case {
        const char* name;
        Core::Vector3 parentPos, parentEuler, parentScale, childLocal, expectedWorld;
    };
    // A child point is scaled, then rotated, then moved. In "all together", (1, 1, 5) scales to
    // (2, 2, 5), turns by 180 degrees to (-2, -2, 5) and moves to (8, -2, 5). The x rotation case
    // expects no change at all: a full 3D rotation would have carried y into z.
    const Case cases[] = {
        {"translation", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {2, 3, 4}},
        {"scale", {0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
        {"rotation about z", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"rotation about x moves nothing", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {1, 2, 0}, {1, 2, 0}},
        {"all together", {10, 0, 0}, {0, 0, 180}, {2, 2, 1}, {1, 1, 5}, {8, -2, 5}},
        {"zero z scale flattens", {0, 0, 1}, {0, 0, 0}, {1, 1, 0}, {0, 0, 7}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        GameObject& parent = GameObject::Create("P");
        GameObject& child = GameObject::Create("C", &parent.transform());
        parent.transform().SetLocalPosition(c.parentPos);
        parent.transform().SetLocalEulerAngles(c.parentEuler);
        parent.transform().SetLocalScale(c.parentScale);
        child.transform().SetLocalPosition(c.childLocal);
        ExpectNear(child.transform().position(), c.expectedWorld, c.name);
        ExpectNear(parent.transform().TransformPoint(c.childLocal), c.expectedWorld, c.name);
        // Going back divides by the scale, so with a zero z scale the child's z of 7 cannot be
        // recovered.
        if (c.parentScale.z != 0) {
            ExpectNear(parent.transform().InverseTransformPoint(c.expectedWorld), c.childLocal, c.name);
        }
        // With a zero z scale every local z lands on the parent's own z, so the requested 7
        // becomes 1 while x and y are still reached.
        child.transform().SetPosition({5, 6, 7});
        ExpectNear(child.transform().position(),
                   c.parentScale.z != 0 ? Core::Vector3{5, 6, 7} : Core::Vector3{5, 6, 1},
                   std::string(c.name) + " (set world)");
    }
}

TEST_F(TransformMath, WorldRotationAndScaleAccumulate) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent.transform());
    parent.transform().SetLocalEulerAngles({0, 0, 30});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalEulerAngles({0, 0, 15});
    child.transform().SetLocalScale({0.5f, 3, 1});
    // Angles about z add up, 30 + 15, and scales multiply per axis: 2 x 0.5, 2 x 3 and 2 x 1.
    EXPECT_FLOAT_EQ(child.transform().eulerAngles().z, 45);
    EXPECT_EQ(child.transform().lossyScale(), (Core::Vector3{1, 6, 2}));
    child.transform().SetEulerAngles({0, 0, 0});
    // A world angle of 0 under a parent at 30 needs a local -30. The value is not wrapped round to
    // 330.
    EXPECT_FLOAT_EQ(child.transform().localEulerAngles().z, -30);
}

class RectLayout : public SceneFixture {
protected:
    // A 400 x 200 parent with its pivot in the middle: its rect runs from (-200, -100) to (200, 100).
    void SetUp() override {
        parent = GameObject::Create("Parent", nullptr, Scene::TransformKind::Rect).rectTransform();
        parent->SetSizeDelta({400, 200});
        child = GameObject::Create("Child", &parent->transform(), Scene::TransformKind::Rect).rectTransform();
    }
    // Both point at components of scene objects and are set again by SetUp before each test; the
    // fixture does not own them.
    Scene::RectTransform* parent;
    Scene::RectTransform* child;
};

TEST_F(RectLayout, AnchorsPivotAndSizeGiveRectAndPosition) {
    struct Case {
        const char* name;
        Core::Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Core::Rect rect;
        Core::Vector2 local;
    };
    // Size is the anchor span plus the size delta, and the rect starts at minus pivot times size.
    // With margins: 400 - 20 by 200 - 40 gives 380 x 160, starting at (-190, -80). For the
    // top-left corner the anchor lies at (-200, 100), and adding (5, -5) gives the local position
    // (-195, 95).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {0, -50, 100, 50}, {-195, 95}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-190, -80, 380, 160},
         {0, 0}},
        {"bottom stretch, pivot low",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {0, 30},
         {-200, 0, 400, 30},
         {0, -90}},
    };
    // The child is reused, so every case sets all five values and nothing carries over from the
    // case before.
    for (const Case& c : cases) {
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchored);
        child->SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(child->rect(), c.rect) << c.name;
        EXPECT_EQ(Core::Vector2(child->localPosition()), c.local) << c.name;
        // Writing the local position back gives the same anchored position.
        child->SetLocalPosition(child->localPosition());
        EXPECT_EQ(child->anchoredPosition(), c.anchored) << c.name;
    }
}

// Offsets are distances from the anchors to the edges. The width is 400 - 10 - 30 = 360 and the
// height 200 - 20 - 40 = 140. With a central pivot the anchored position is the mean of both
// offsets: (10 - 30) / 2 and (20 - 40) / 2. Setting the maximum must leave the minimum in place.
TEST_F(RectLayout, OffsetsMoveTheEdges) {
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({0, 0});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->offsetMin(), (Core::Vector2{10, 20}));
    EXPECT_EQ(child->offsetMax(), (Core::Vector2{-30, -40}));
    EXPECT_EQ(child->rect().size(), (Core::Vector2{360, 140}));
    EXPECT_EQ(child->anchoredPosition(), (Core::Vector2{-10, -10}));
}

// The child is pinned to the parent's top-right corner, which is half the parent's size from its
// central pivot. Doubling the width moves it from x 200 to 400 without any call on the child.
TEST_F(RectLayout, ParentResizeMovesAnchoredChildren) {
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    EXPECT_EQ(Core::Vector2(child->localPosition()), (Core::Vector2{200, 100}));
    parent->SetSizeDelta({800, 200});
    EXPECT_EQ(Core::Vector2(child->localPosition()), (Core::Vector2{400, 100}));
}

// The child's half size (50, 25) is doubled by the parent's scale to (100, 50) around x 1000,
// which gives 900 to 1100 and -50 to 50. The corners run clockwise from the bottom left, and
// callers index them by that order.
TEST_F(RectLayout, CornersInWorldAndInAnotherSpace) {
    parent->SetLocalPosition({1000, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    child->SetSizeDelta({100, 50});
    Core::Vector3 world[4];
    child->GetWorldCorners(world);
    ExpectNear(world[0], {900, -50, 0}, "bottom-left");
    ExpectNear(world[1], {900, 50, 0}, "top-left");
    ExpectNear(world[2], {1100, 50, 0}, "top-right");
    ExpectNear(world[3], {1100, -50, 0}, "bottom-right");

    GameObject& other = GameObject::Create("Other");
    other.transform().SetLocalPosition({900, -50, 0});
    Core::Vector3 local[4];
    // The other object's origin lies on the bottom-left corner and it has no rotation or scale, so
    // its space only subtracts (900, -50). The top-right corner becomes (200, 100).
    child->GetCornersIn(other.transform(), local);
    ExpectNear(local[0], {0, 0, 0}, "in other space");
    ExpectNear(local[2], {200, 100, 0}, "in other space");
}

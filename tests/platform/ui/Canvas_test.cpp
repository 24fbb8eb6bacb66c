#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.h"

namespace {

using Scene::GameObject;

class CanvasFind : public UiFixture {};

// Find keeps its own list of the canvases that exist: it must follow canvases added, switched off and
// destroyed in any order (a destroyed one in the middle of the list moves the last one into its place).
TEST_F(CanvasFind, FollowsCanvasesAddedDisabledAndDestroyed) {
    GameObject& outer = MakeCanvas("Outer");
    GameObject& inner = MakeRect("Inner", outer, {500, 500}, {100, 100});
    GameObject& leaf = MakeRect("Leaf", inner, {500, 500}, {10, 10});
    GameObject& other = MakeCanvas("Other");
    auto* outerCanvas = outer.GetComponent<UI::Canvas>();
    auto* otherCanvas = other.GetComponent<UI::Canvas>();

    EXPECT_EQ(UI::Canvas::Find(leaf), outerCanvas);
    auto* innerCanvas = inner.AddComponent<UI::Canvas>();
    EXPECT_EQ(UI::Canvas::Find(leaf), innerCanvas);
    EXPECT_EQ(&innerCanvas->rootCanvas(), outerCanvas);

    innerCanvas->SetEnabled(false);
    EXPECT_EQ(UI::Canvas::Find(leaf), outerCanvas);
    // A second canvas on the object answers while the first is off.
    auto* spare = inner.AddComponent<UI::Canvas>();
    EXPECT_EQ(UI::Canvas::Find(leaf), spare);
    innerCanvas->SetEnabled(true);
    EXPECT_EQ(UI::Canvas::Find(leaf), innerCanvas);

    GameObject::Destroy(outerCanvas);  // the first of the list
    loop.RunFrame();
    EXPECT_EQ(UI::Canvas::Find(leaf), innerCanvas);
    EXPECT_EQ(&innerCanvas->rootCanvas(), innerCanvas);
    EXPECT_EQ(UI::Canvas::Find(other), otherCanvas);
    EXPECT_EQ(UI::Canvas::Find(outer), nullptr);

    GameObject::Destroy(&inner);
    loop.RunFrame();
    EXPECT_EQ(UI::Canvas::Find(other), otherCanvas);
    EXPECT_EQ(UI::Canvas::Find(outer), nullptr);
}

}  // namespace

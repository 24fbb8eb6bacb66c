/*
 * Checks where layout groups, a grid and a size fitter put their children and how large they make
 * them, and how a scroll view moves over the result. Parents and children are built at known
 * sizes, laid out either by a direct call or by running frames, and read back in the parent's
 * local space, where y grows upwards. The direct calls show what one pass works out; the frame
 * tests show that a change alone is enough to bring a new pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/ScrollRect.h"

using Scene::GameObject;

namespace {

class Layout : public UiFixture {
protected:
    // The top-left corner of child in its parent's local space.
    static Core::Vector2 TopLeft(const GameObject& child) {
        // Corner 1 is the top left one. In a centred 400 x 300 parent the parent's own top left is
        // (-200, 150).
        Core::Vector3 c[4];
        child.rectTransform()->GetCornersIn(*child.transform().parent(), c);
        return {c[1].x, c[1].y};
    }
    // The children are named C0, C1 and so on, and all start at the same spot away from the
    // expected places, so a child that the layout skips fails the position checks.
    std::vector<GameObject*> Children(GameObject& parent, std::initializer_list<Core::Vector2> sizes) {
        std::vector<GameObject*> out;
        int i = 0;
        for (Core::Vector2 s : sizes) {
            out.push_back(&MakeRect("C" + std::to_string(i++), parent, {123, 456}, s));
        }
        return out;
    }
};

// Upper left: the first child starts at 150 - 5 = 145, the second at 145 - 50 - 4 = 91, the third
// at 91 - 30 - 4 = 57. For the middle, the padded area runs from -190 to 180 across, with its
// centre at -5, so the 100-wide child starts at -55. Down, it runs from 145 to -135, with its
// centre at 5, and the block of 108 starts at 5 + 54 = 59.
TEST_F(Layout, VerticalGroupStacksChildrenInsideThePaddingByAlignment) {
    struct Case {
        UI::TextAnchor alignment;
        Core::Vector2 expected[3];
    };
    // Container 400 x 300 centred; padding left 10, right 20, top 5, bottom 15; spacing 4.
    const Case cases[] = {
        {UI::TextAnchor::UpperLeft, {{-190, 145}, {-190, 91}, {-190, 57}}},
        {UI::TextAnchor::MiddleCenter, {{-55, 59}, {-105, 5}, {-30, -29}}},
        {UI::TextAnchor::LowerRight, {{80, -27}, {-20, -81}, {130, -115}}},
    };
    for (const Case& c : cases) {
        GameObject& box = MakeRect("Box", MakeCanvas("Canvas"), {500, 500}, {400, 300});
        auto children = Children(box, {{100, 50}, {200, 30}, {50, 20}});
        auto* group = box.AddComponent<UI::VerticalLayoutGroup>();
        group->SetPadding({10, 20, 5, 15});
        group->SetSpacing(4);
        group->SetChildAlignment(c.alignment);
        group->Arrange();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(TopLeft(*children[i]), c.expected[i])
                << "alignment " << static_cast<int>(c.alignment) << " child " << i;
        }
        // Heights and spacings add up along the column, while across it only the widest child
        // counts.
        EXPECT_FLOAT_EQ(group->preferredHeight(), 5 + 50 + 4 + 30 + 4 + 20 + 15);
        EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 200 + 20);
    }
}

TEST_F(Layout, HorizontalGroupThatControlsAndExpandsSharesTheWidth) {
    GameObject& bar = MakeRect("Bar", MakeCanvas("Canvas"), {500, 500}, {300, 40});
    auto children = Children(bar, {{10, 10}, {50, 10}});
    auto* group = bar.AddComponent<UI::HorizontalLayoutGroup>();
    group->SetChildControlWidth(true);
    group->SetChildForceExpandWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(true);
    group->Arrange();
    // Preferred widths 10 and 50, the 240 left over shared equally.
    EXPECT_EQ(children[0]->rectTransform()->rect().size(), (Core::Vector2{130, 40}));
    EXPECT_EQ(children[1]->rectTransform()->rect().size(), (Core::Vector2{170, 40}));
    // The bar's left edge is at -150 and the first child takes 130, so the second starts at -20.
    EXPECT_EQ(TopLeft(*children[1]), (Core::Vector2{-20, 20}));
}

TEST_F(Layout, AGroupThatLeavesSizesAloneSpacesAFittedChildByItsFittedSize) {
    // The first child is 50 wide, its content 100: fitted, the second child follows at 100, else at 50.
    GameObject& bar = MakeRect("Bar", MakeCanvas("Canvas"), {500, 500}, {400, 40});
    auto children = Children(bar, {{50, 10}, {20, 10}});
    children[0]->AddComponent<UI::VerticalLayoutGroup>();
    MakeRect("Content", *children[0], {0, 0}, {100, 10});
    auto* fitter = children[0]->AddComponent<UI::ContentSizeFitter>();
    fitter->SetHorizontalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
    auto* group = bar.AddComponent<UI::HorizontalLayoutGroup>();
    // Only the row's own horizontal pass is called, with no frame in between, so this one call has
    // to take the fitted width of 100 into account.
    group->SetLayoutHorizontal();
    EXPECT_FLOAT_EQ(TopLeft(*children[1]).x, -200 + 100);

    GameObject::Destroy(fitter);
    loop.RunFrame();
    // Sets the width back by hand, so that the result does not depend on a width the fitter left
    // behind.
    children[0]->rectTransform()->SetSizeDelta({50, 10});
    group->SetLayoutHorizontal();
    EXPECT_FLOAT_EQ(TopLeft(*children[1]).x, -200 + 50) << "the fitter is gone";
}

TEST_F(Layout, AGroupFollowsEveryChangeAtTheNextFrameAfterFramesWithNone) {
    // A row of children 50 and 20 wide, spacing 10, in a 400-wide bar: the second starts 60 from the left.
    using Change = std::function<void(GameObject & bar, UI::HorizontalLayoutGroup & group, GameObject & first,
                                      GameObject & second)>;
    struct Case {
        const char* name;
        Change apply;
        // Distance from the bar's left edge to the left edge of the second child, one frame after
        // the change.
        float secondFromLeft;
    };
    const Case cases[] = {
        {"first child wider",
         [](auto&, auto&, auto& first, auto&) {
             first.rectTransform()->SetSizeDelta({80, 10});
         },
         90},
        {"first child hidden", [](auto&, auto&, auto& first, auto&) { first.SetActive(false); }, 0},
        {"second child moved away",
         [](auto&, auto&, auto&, auto& second) {
             // The group owns the positions of its children, so the next pass puts the child back
             // at 60.
             second.rectTransform()->SetAnchoredPosition({300, 0});
         },
         60},
        {"spacing", [](auto&, auto& group, auto&, auto&) { group.SetSpacing(30); }, 80},
        // The 80-wide block centred in 200: it starts at 60.
        {"bar narrower, row centred",
         [](auto& bar, auto& group, auto&, auto&) {
             group.SetChildAlignment(UI::TextAnchor::MiddleCenter);
             bar.rectTransform()->SetSizeDelta({200, 40});
         },
         120},
        {"a child put first",
         [this](auto& bar, auto&, auto&, auto&) {
             // The new child pushes the others along: 5 + 10 + 50 + 10 = 75.
             MakeRect("New", bar, {0, 0}, {5, 10}).transform().SetSiblingIndex(0);
         },
         75},
    };
    for (const Case& c : cases) {
        GameObject& bar = MakeRect(std::string("Bar ") + c.name, MakeCanvas("Canvas"), {500, 500}, {400, 40});
        auto children = Children(bar, {{50, 10}, {20, 10}});
        auto* group = bar.AddComponent<UI::HorizontalLayoutGroup>();
        group->SetSpacing(10);
        // Reads the bar's width at each call, because one case changes it. At the start the second
        // child is at -140, and -140 + 200 = 60.
        const auto fromLeft = [&] { return TopLeft(*children[1]).x + bar.rectTransform()->rect().width / 2; };
        // The first frames settle the row and leave it with nothing to do, so the change that
        // follows has to wake the layout by itself.
        loop.RunFrames(3);
        ASSERT_FLOAT_EQ(fromLeft(), 60) << c.name;
        c.apply(bar, *group, *children[0], *children[1]);
        loop.RunFrame();
        EXPECT_FLOAT_EQ(fromLeft(), c.secondFromLeft) << c.name;
        GameObject::Destroy(&bar);
        loop.RunFrame();
    }
}

// A cell and its gap take 110, and the grid's top left is (-165, 165). With three columns the
// fourth child opens the second row, at y 165 - 110 = 55. With two columns it is the second in
// that row, at x -165 + 110 = -55. With a single row it is the fourth across, at x -165 + 330 =
// 165, which is already past the right edge.
TEST_F(Layout, GridFillsRowsOrColumnsByItsConstraint) {
    struct Case {
        UI::GridLayoutGroup::Constraint constraint;
        int count;
        Core::Vector2 fourth;  // top-left of the fourth child
    };
    const Case cases[] = {
        {UI::GridLayoutGroup::Constraint::Flexible, 0, {-165, 55}},  // 3 columns fit in 330
        {UI::GridLayoutGroup::Constraint::FixedColumnCount, 2, {-55, 55}},
        {UI::GridLayoutGroup::Constraint::FixedRowCount, 1, {165, 165}},
    };
    for (const Case& c : cases) {
        GameObject& grid = MakeRect("Grid", MakeCanvas("Canvas"), {500, 500}, {330, 330});
        auto children = Children(grid, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
        auto* g = grid.AddComponent<UI::GridLayoutGroup>();
        g->SetCellSize({100, 100});
        g->SetSpacing({10, 10});
        g->SetConstraint(c.constraint);
        g->SetConstraintCount(c.count);
        g->Arrange();
        EXPECT_EQ(TopLeft(*children[3]), c.fourth) << static_cast<int>(c.constraint);
        // The children start at 1 x 1, so the size can only come from the cell size.
        EXPECT_EQ(children[3]->rectTransform()->rect().size(), (Core::Vector2{100, 100}));
    }
}

TEST_F(Layout, FittedContentOfAScrollViewGrowsWithItsRowsAndScrolls) {
    GameObject& view = MakeImage("ScrollView", MakeCanvas("Canvas"), {500, 500}, {200, 200});
    GameObject& content = MakeRect("Content", view, {500, 600}, {200, 0});
    // With the pivot and the anchors at the top edge, the content grows downwards and an anchored
    // y of 0 puts its top at the top of the view. A larger y means scrolled further down.
    content.rectTransform()->SetPivot({0.5f, 1});
    content.rectTransform()->SetAnchorMin({0, 1});
    content.rectTransform()->SetAnchorMax({1, 1});
    // Set after the anchors: with anchors that stretch across the view, a delta of 0 means as wide
    // as the view.
    content.rectTransform()->SetSizeDelta({0, 0});
    content.rectTransform()->SetAnchoredPosition({0, 0});
    auto* group = content.AddComponent<UI::VerticalLayoutGroup>();
    group->SetSpacing(10);
    content.AddComponent<UI::ContentSizeFitter>()->SetVerticalFit(
        UI::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i) {
        MakeImage("Row" + std::to_string(i), content, {0, 0}, {200, 100});
    }
    auto* scroll = view.AddComponent<UI::ScrollRect>();
    scroll->SetContent(content.rectTransform());
    scroll->SetHorizontal(false);

    UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*content.rectTransform());
    EXPECT_FLOAT_EQ(content.rectTransform()->rect().height, 5 * 100 + 4 * 10);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top of the content at the top of the view

    scroll->SetVerticalNormalizedPosition(0);
    // The content is 540 high and the view 200, which leaves 340 to scroll.
    EXPECT_FLOAT_EQ(content.rectTransform()->anchoredPosition().y, 340);
    // Dragging down past the top stops at the top.
    dispatcher->Press({500, 500});
    // Screen y grows upwards, so this drags down. The whole drag is 400 long, more than the 340
    // available, so it reaches the limit.
    dispatcher->Move({500, 300});
    dispatcher->Move({500, 100});
    dispatcher->Release({500, 100});
    EXPECT_FLOAT_EQ(content.rectTransform()->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // Dragging up by 100 scrolls by 100.
    dispatcher->Press({500, 400});
    dispatcher->Move({500, 500});
    dispatcher->Release({500, 500});
    EXPECT_FLOAT_EQ(content.rectTransform()->anchoredPosition().y, 100);
    // A new row relays the content the next frame.
    MakeImage("Row5", content, {0, 0}, {200, 100});
    // No rebuild is asked for here: adding the row must be enough.
    loop.RunFrame();
    EXPECT_FLOAT_EQ(content.rectTransform()->rect().height, 6 * 100 + 5 * 10);
}

}  // namespace

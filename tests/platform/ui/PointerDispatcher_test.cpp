/*
 * Checks which object a pointer hits and which events follow from it. The tests build canvases,
 * images and buttons at known screen positions, then either ask Raycast for the topmost target or
 * drive the dispatcher with presses, moves, releases and clicks. Click counters and spy components
 * record what arrived, and taking the spies' record also empties it, so the order of those calls
 * matters. Later tests go through injected input, object paths, a handler that throws and a canvas
 * seen through a camera.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Input.h"
#include "platform/scene/RectTransformUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RaycastFilter.h"

using Scene::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A tinted overlay over its whole rect with a rectangular hole; pointer hits inside the hole pass through.
class HoleMask : public UI::MeshGraphic, public UI::IRaycastFilter {
public:
    // Not owned. Has to be set before the mesh is built, which reads its corners.
    Scene::RectTransform* hole = nullptr;

    // True means the overlay takes the hit, false lets it through to what lies below. Without a
    // hole the whole overlay takes hits.
    bool IsRaycastLocationValid(Core::Vector2 screenPoint, const Scene::Camera* camera) const override {
        return hole == nullptr ||
               !Scene::RectTransformUtility::RectangleContainsScreenPoint(*hole, screenPoint, camera);
    }

protected:
    // Builds a frame around the hole from the four outer corners and the four corners of the hole.
    // The outer ones are taken as plus and minus half the size, which relies on a pivot in the
    // centre. With a 1000 overlay and a centred hole of 100 they are at 500 and the hole's at 50,
    // to either side of 0.
    void OnPopulateMesh(UI::VertexHelper& vh) override {
        vh.Clear();
        const Core::Rect r = rectTransform()->rect();
        Core::Vector3 c[4];
        // Asks for the hole's corners in the overlay's own space, which is the space the vertices
        // are in.
        hole->GetCornersIn(transform(), c);
        const float w = r.width / 2, h = r.height / 2;
        const Core::Vector2 pts[] = {{-w, -h},         {c[0].x, c[0].y}, {c[2].x, c[0].y}, {w, -h},
                                     {c[2].x, c[2].y}, {w, h},           {c[0].x, c[2].y}, {-w, h}};
        for (const auto& p : pts) {
            vh.AddVert({p.x, p.y, 0}, color(), {0, 0});
        }
        // Two triangles for each side of the frame, in the order bottom, right, top, left.
        // Vertices 0, 3, 5 and 7 are the outer corners and 1, 2, 4 and 6 those of the hole, so the
        // indices depend on the order of the points above.
        const int tris[][3] = {{0, 1, 2}, {2, 3, 0}, {3, 2, 4}, {4, 5, 3},
                               {6, 7, 5}, {5, 4, 6}, {7, 6, 1}, {1, 0, 7}};
        for (const auto& t : tris) {
            vh.AddTriangle(t[0], t[1], t[2]);
        }
    }
};

class PointerDispatch : public UiFixture {
protected:
    // Drops what an earlier test may have left in the record that all spies share.
    void SetUp() override { PointerSpy::Take(); }

    // The listener keeps the pointer clicks and adds to it, so the counter has to live for as long
    // as the button can be clicked.
    UI::Button* MakeButton(const std::string& name, GameObject& parent, Core::Vector2 centre,
                           Core::Vector2 size, int* clicks) {
        GameObject& o = MakeImage(name, parent, centre, size);
        auto* b = o.AddComponent<UI::Button>();
        b->onClick().AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(PointerDispatch, TapInTheHoleOfARaycastFilterReachesTheButtonBelow) {
    GameObject& canvas = MakeCanvas("Canvas");
    int below = 0;
    int tap = 0;
    MakeButton("Button", canvas, {500, 500}, {1000, 1000}, &below);
    GameObject& maskObject = MakeRect("Mask", canvas, {500, 500}, {1000, 1000});
    auto* mask = maskObject.AddComponent<HoleMask>();
    // A bare rect without a graphic: it marks the hole from 450 to 550 and cannot catch the tap
    // itself.
    mask->hole = MakeRect("TargetArea", maskObject, {500, 500}, {100, 100}).rectTransform();
    MakeButton("TapButton", maskObject, {200, 200}, {100, 100}, &tap);

    struct Case {
        const char* where;
        Core::Vector2 point;
        const char* hit;
        int belowClicks;
        int tapClicks;
    };
    const Case cases[] = {
        {"centre of the hole", {500, 500}, "Button", 1, 0},
        {"on the hole's edge", {550, 450}, "Button", 1, 0},
        {"just outside the hole", {551, 500}, "Mask", 0, 0},
        {"far from the hole", {50, 950}, "Mask", 0, 0},
        {"on the mask's own tap button", {200, 200}, "TapButton", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The counters are reset for each case, so the expected numbers are those of a single tap.
        below = tap = 0;
        GameObject* hit = dispatcher->Click(c.point);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.hit);
        EXPECT_EQ(below, c.belowClicks);
        EXPECT_EQ(tap, c.tapClicks);
    }
    // The overlay's mesh leaves the hole uncovered: eight vertices, eight triangles.
    EXPECT_EQ(mask->mesh().vertices.size(), 8u);
    // Eight triangles of three indices each.
    EXPECT_EQ(mask->mesh().indices.size(), 24u);
}

TEST_F(PointerDispatch, TopmostTargetFollowsCanvasOrderThenHierarchy) {
    // Created first but sorted higher: the "Top" canvas is above the "Low" one wherever both cover.
    GameObject& top = MakeCanvas("Top", 5);
    GameObject& low = MakeCanvas("Low", 0);
    // Covers 150 to 250 both ways, while the lower image covers 50 to 350. At (200, 200) both are
    // hit and the canvas order decides; at (320, 320) only the lower one is.
    MakeImage("TopImage", top, {200, 200}, {100, 100});
    MakeImage("LowImage", low, {200, 200}, {300, 300});
    GameObject& parent = MakeImage("Parent", low, {700, 700}, {200, 200});
    // Covers 625 to 675 across and the later sibling 735 to 785, both within the parent's 600 to
    // 800. The point (700, 650) misses both and is left to the parent.
    MakeImage("Child", parent, {650, 700}, {50, 50});
    MakeImage("LaterSibling", low, {760, 700}, {50, 50});

    struct Case {
        Core::Vector2 point;
        const char* hit;
    };
    const Case cases[] = {
        {{200, 200}, "TopImage"},      // higher canvas order
        {{320, 320}, "LowImage"},      // only the lower canvas covers it
        {{650, 700}, "Child"},         // a child lies over its parent
        {{760, 700}, "LaterSibling"},  // a later sibling lies over an earlier one
        {{700, 650}, "Parent"},       {{900, 100}, nullptr},
    };
    for (const Case& c : cases) {
        const UI::RaycastResult r = UI::PointerDispatcher::Raycast(c.point);
        if (c.hit == nullptr) {
            EXPECT_EQ(r.gameObject, nullptr);
        } else {
            ASSERT_NE(r.gameObject, nullptr) << c.hit;
            EXPECT_EQ(r.gameObject->name(), c.hit);
        }
    }
}

// The hit test keeps no picture of the tree: each change of order, parent or life shows at once.
TEST_F(PointerDispatch, TheTopmostTargetFollowsTheTreeAsItChanges) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& other = MakeCanvas("Other", 1);
    GameObject& first = MakeImage("First", canvas, {500, 500}, {200, 200});
    GameObject& second = MakeImage("Second", canvas, {500, 500}, {200, 200});
    // Casts anew at each call, with no frame run after a change in order or parent, so a stale
    // answer would show.
    auto topmost = [] {
        const UI::RaycastResult r = UI::PointerDispatcher::Raycast({500, 500});
        return r.gameObject != nullptr ? r.gameObject->name() : std::string("nothing");
    };
    EXPECT_EQ(topmost(), "Second");
    // The first sibling is drawn first and so lies beneath the others.
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(topmost(), "First");
    // Passing true keeps the object where it is on the screen, so it still covers the tested point
    // under its new parent.
    second.transform().SetParent(&first.transform(), true);
    EXPECT_EQ(topmost(), "Second") << "a child over its parent";
    first.transform().SetParent(&other.transform(), true);
    EXPECT_EQ(topmost(), "Second") << "moved with its parent onto the higher canvas";
    GameObject::Destroy(&second);
    loop.RunFrame();
    EXPECT_EQ(topmost(), "First") << "destroyed";
    // No frame is run after this, unlike after the destroyed object above: the component must stop
    // taking hits straight away.
    GameObject::Destroy(static_cast<Scene::Component*>(first.GetComponent<UI::Image>()));
    EXPECT_EQ(topmost(), "nothing") << "a component given to Destroy is gone at once";
    MakeImage("Late", canvas, {500, 500}, {200, 200});
    EXPECT_EQ(topmost(), "Late");
}

TEST_F(PointerDispatch, TargetsThatDoNotTakeTheHitLetItFallThrough) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    // Lies fully beneath the cover, so a click is counted here only when the cover lets the tap
    // through.
    MakeButton("Below", canvas, {500, 500}, {1000, 1000}, &clicks);
    GameObject& cover = MakeImage("Cover", canvas, {500, 500}, {1000, 1000});

    struct Case {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    auto* image = cover.GetComponent<UI::Image>();
    // Created by the last case when it is applied and used again when it is undone, so it has to
    // live outside both functions.
    Scene::CanvasGroup* group = nullptr;
    const Case cases[] = {
        {"raycastTarget off", [&] { image->SetRaycastTarget(false); },
         [&] { image->SetRaycastTarget(true); }},
        {"image disabled", [&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); }},
        {"object inactive", [&] { cover.SetActive(false); }, [&] { cover.SetActive(true); }},
        {"canvas group not blocking",
         [&] {
             group = cover.AddComponent<Scene::CanvasGroup>();
             group->SetBlocksRaycasts(false);
         },
         [&] { group->SetBlocksRaycasts(true); }},
    };
    EXPECT_EQ(dispatcher->Click({500, 500})->name(), "Cover");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        c.apply();
        ASSERT_NE(dispatcher->Click({500, 500}), nullptr);
        EXPECT_EQ(clicks, 1);
        c.undo();
        // Shows that the undo worked; otherwise the next case would pass without its own change
        // doing anything.
        EXPECT_EQ(dispatcher->Click({500, 500})->name(), "Cover");
    }
}

TEST_F(PointerDispatch, MasksClipHitsOnTheirChildren) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage("Background", canvas, {500, 500}, {1000, 1000});
    GameObject& viewport = MakeImage("Viewport", canvas, {500, 500}, {200, 200});
    viewport.AddComponent<UI::Mask>();
    // The row sticks out of the viewport to the right.
    MakeImage("Row", viewport, {600, 500}, {300, 50});

    EXPECT_EQ(UI::PointerDispatcher::Raycast({550, 500}).gameObject->name(), "Row");
    EXPECT_EQ(UI::PointerDispatcher::Raycast({700, 500}).gameObject->name(), "Background");
    viewport.GetComponent<UI::Mask>()->SetEnabled(false);
    EXPECT_EQ(UI::PointerDispatcher::Raycast({700, 500}).gameObject->name(), "Row");
}

TEST_F(PointerDispatch, EventsBubbleToTheFirstHandlerAbove) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeImage("Panel", canvas, {500, 500}, {400, 400});
    panel.AddComponent<PointerSpy>();
    MakeImage("Icon", panel, {500, 500}, {50, 50});  // no handler of its own

    // The click returns the object that was hit, the icon, while the events go up to the panel,
    // the nearest parent that handles them.
    EXPECT_EQ(dispatcher->Click({500, 500})->name(), "Icon");
    EXPECT_THAT(PointerSpy::Take(), ElementsAre("Panel.Down", "Panel.Up", "Panel.Click", "Panel.Exit"));
}

TEST_F(PointerDispatch, LeavingThePressedObjectExitsAndReleasingOutsideDoesNotClick) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage("Button", canvas, {200, 200}, {100, 100}).AddComponent<PointerSpy>();
    MakeImage("Other", canvas, {800, 800}, {100, 100});

    dispatcher->Press({200, 200});
    dispatcher->Move({210, 200});  // still inside
    EXPECT_THAT(PointerSpy::Take(), ElementsAre("Button.Down"));
    // The exit comes with the move itself, not with the release.
    dispatcher->Move({800, 800});
    EXPECT_THAT(PointerSpy::Take(), ElementsAre("Button.Exit"));
    // The release still goes to the object that was pressed, not to the one now under the pointer,
    // and no click follows.
    dispatcher->Release({800, 800});
    EXPECT_THAT(PointerSpy::Take(), ElementsAre("Button.Up"));

    // Back inside before the release: the click counts again.
    dispatcher->Press({200, 200});
    dispatcher->Move({800, 800});
    dispatcher->Move({200, 200});
    dispatcher->Release({200, 200});
    // The first exit is from leaving, the last one from the end of the touch. Coming back adds no
    // event of its own, but it does restore the click.
    EXPECT_THAT(PointerSpy::Take(),
                ElementsAre("Button.Down", "Button.Exit", "Button.Up", "Button.Click", "Button.Exit"));
}

class DragSpy : public Scene::Component,
                public UI::IBeginDragHandler,
                public UI::IDragHandler,
                public UI::IEndDragHandler {
public:
    // Begin is noted with its position and each drag with its step, both cut to whole pixels.
    std::vector<std::string> seen;
    void OnBeginDrag(UI::PointerEventData& e) override {
        seen.push_back("Begin@" + std::to_string(int(e.position.x)));
    }
    void OnDrag(UI::PointerEventData& e) override {
        seen.push_back("Drag+" + std::to_string(int(e.delta.x)));
    }
    void OnEndDrag(UI::PointerEventData&) override { seen.push_back("End"); }
};

TEST_F(PointerDispatch, DragBeginsPastTheThresholdAndTakesThePressFromAChildButton) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& list = MakeImage("List", canvas, {500, 500}, {600, 600});
    auto* drag = list.AddComponent<DragSpy>();
    int clicks = 0;
    MakeButton("Row", list, {500, 500}, {200, 50}, &clicks);

    dispatcher->Press({500, 500});
    // Five pixels from the press are too few to start a drag; the next move, at fifteen, is
    // enough.
    dispatcher->Move({505, 500});  // below the threshold: no drag yet
    EXPECT_THAT(drag->seen, IsEmpty());
    dispatcher->Move({515, 500});
    dispatcher->Move({520, 500});
    dispatcher->Release({520, 500});
    // The move that starts the drag also delivers the first step. That step is 10, counted from
    // the last position at 505 and not from the press at 500.
    EXPECT_THAT(drag->seen, ElementsAre("Begin@515", "Drag+10", "Drag+5", "End"));
    // The press and release were both over the button, but the drag of the list has taken the
    // press away from it.
    EXPECT_EQ(clicks, 0);

    // A tap without moving is a click, not a drag.
    drag->seen.clear();
    dispatcher->Click({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(drag->seen, IsEmpty());
}

TEST_F(PointerDispatch, ButtonClicksOnlyWhileInteractable) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    UI::Button* button = MakeButton("Button", canvas, {500, 500}, {100, 100}, &clicks);
    // Sits beside the button and shows the events that reach the object even when the button
    // ignores them.
    button->gameObject().AddComponent<PointerSpy>();

    button->SetInteractable(false);
    dispatcher->Click({500, 500});
    EXPECT_EQ(clicks, 0);
    // Pointer-down and up still arrive (a press animation runs on a disabled button).
    EXPECT_THAT(PointerSpy::Take(), ElementsAre("Button.Down", "Button.Up", "Button.Click", "Button.Exit"));

    button->SetInteractable(true);
    auto* group = canvas.AddComponent<Scene::CanvasGroup>();
    // The button itself is interactable again, so it is the group on the canvas above it that now
    // holds back the click.
    group->SetInteractable(false);
    dispatcher->Click({500, 500});
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    dispatcher->Click({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatch, InjectedInputIsDispatchedFrameByFrame) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvas, {300, 300}, {100, 100}, &clicks);
    ASSERT_EQ(UI::PointerDispatcher::Current(), dispatcher);

    Scene::Input::InjectPointerDown({300, 300});
    Scene::Input::InjectPointerUp({300, 300});
    // Down and up were injected together, but one frame handles only the press and the next one
    // the release. A quick tap is therefore seen as pressed for a frame.
    loop.RunFrame();
    EXPECT_TRUE(dispatcher->isPressed());
    EXPECT_EQ(clicks, 0);
    loop.RunFrame();
    EXPECT_FALSE(dispatcher->isPressed());
    EXPECT_EQ(clicks, 1);

    // A disabled dispatcher reads nothing.
    dispatcher->SetEnabled(false);
    EXPECT_EQ(UI::PointerDispatcher::Current(), nullptr);
    Scene::Input::InjectPointerDown({300, 300});
    Scene::Input::InjectPointerUp({300, 300});
    // Two frames would have been enough for the whole tap, as above, so an unchanged count means
    // the input was not used.
    loop.RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatch, ClickObjectByPathHitsWhatLiesOnTopOfIt) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Play", canvas, {250, 750}, {100, 60}, &clicks);
    EXPECT_EQ(dispatcher->ClickObject("Canvas/Play")->name(), "Play");
    EXPECT_EQ(clicks, 1);

    MakeImage("Popup", canvas, {250, 750}, {400, 400});
    // The path only picks the point to tap, and whatever lies on top there takes the hit. A button
    // covered by a popup is therefore not clicked, just as with a real tap.
    EXPECT_EQ(dispatcher->ClickObject("Canvas/Play")->name(), "Popup");
    EXPECT_EQ(clicks, 1);

    Core::LogCapture log;
    // An unknown path gives null and a warning that names the path.
    EXPECT_EQ(dispatcher->ClickObject("Canvas/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "Canvas/Missing"));
}

class Thrower : public Scene::Component, public UI::IPointerClickHandler {
public:
    // Throws on the click only, so the press and the release pass without trouble.
    void OnPointerClick(UI::PointerEventData&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(PointerDispatch, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& o = MakeImage("Button", canvas, {500, 500}, {100, 100});
    o.AddComponent<Thrower>();
    o.AddComponent<PointerSpy>();
    Core::LogCapture log;
    dispatcher->Click({500, 500});
    EXPECT_TRUE(log.Contains(Core::LogLevel::Exception, "broken handler"));
    // The click reached the spy although the other handler on the same object threw, and the exit
    // after it still came.
    EXPECT_THAT(PointerSpy::Take(), ElementsAre("Button.Down", "Button.Up", "Button.Click", "Button.Exit"));
}

}  // namespace

namespace {

TEST_F(PointerDispatch, CanvasDrawnByACameraIsHitThroughThatCamera) {
    GameObject& cameraObject = GameObject::Create("UICamera");
    // Away from the origin, so that the test fails if the camera's position is left out of the
    // conversion.
    cameraObject.transform().SetPosition({3, 2, -10});
    auto* camera = cameraObject.AddComponent<Scene::Camera>();
    // The size is half the height of the view, so the camera sees 10 units from bottom to top.
    camera->SetOrthographicSize(5);
    GameObject& canvas = MakeCanvas("Canvas");
    auto* c = canvas.GetComponent<UI::Canvas>();
    c->SetWorldCamera(camera);
    c->SetRenderMode(UI::RenderMode::ScreenSpaceCamera);
    // Canvas units are screen pixels seen through the camera: 1000 units span the 10-unit view.
    EXPECT_EQ(canvas.transform().lossyScale(), (Core::Vector3{0.01f, 0.01f, 1}));
    GameObject& button = MakeImage("Button", canvas, {0, 0}, {100, 100});
    // Counted from the centre of the screen at (500, 500): 500 - 300 = 200 and 500 + 200 = 700.
    button.rectTransform()->SetAnchoredPosition({-300, 200});  // screen (200, 700)

    EXPECT_EQ(UI::PointerDispatcher::Raycast({200, 700}).gameObject, &button);
    // The button covers 150 to 250 across, so 260 is just outside it.
    EXPECT_EQ(UI::PointerDispatcher::Raycast({260, 700}).gameObject, nullptr);
    // The way back, from the object to the screen, has to go through the same camera.
    const Core::Vector2 centre = UI::PointerDispatcher::ScreenCentre(button);
    EXPECT_NEAR(centre.x, 200, 1e-3);
    EXPECT_NEAR(centre.y, 700, 1e-3);
    EXPECT_EQ(UI::PointerDispatcher::Raycast({200, 700}).eventCamera, camera);
}

}  // namespace

/*
 * Runs panel and layout components against a virtual clock and reads transforms, alpha and logs at
 * chosen moments. Components from templates begin their entry on the first frame, so a test runs
 * one frame before it looks at an animation's start. Exits are coroutines: Async::Start sets one
 * going, the loop carries it forward and IsDone tells whether its awaiter could continue. Time is
 * given to Advance in milliseconds, while the components' durations are in seconds. Several tests
 * also build an object that lacks what the component needs, and expect a log line or an immediate
 * finish instead of a hang.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/util/GameEx.h"
#include "framework/widget/CameraBind.h"
#include "framework/widget/PanelMoveComp.h"
#include "framework/widget/PanelScaleComp.h"
#include "framework/widget/TransformMoveTween.h"
#include "framework/widget/UICycleLayout.h"
#include "framework/widget/UIFitComp.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Transform.h"
#include "WidgetFixture.h"

using Panels = WidgetFixture;

TEST_F(Panels, MovePanelEntersByItsWidthAndHidesToTheOtherSide) {
    Scene::GameObject& o =
        Make(R"({"name": "Shop", "rect": {"anchoredPosition": [10, 20], "sizeDelta": [400, 300]},
        "components": [{"type": "CanvasGroup"},
                       {"type": "PanelMoveComp", "fields": {"_rectTransform": "", "_alphaGroup": [""]}}]})");
    auto* panel = o.GetComponent<Game::PanelMoveComp>();
    auto* rt = o.rectTransform();
    auto* group = o.GetComponent<Scene::CanvasGroup>();
    loop.RunFrame();                                // the entry starts with the component
    EXPECT_NEAR(rt->anchoredPosition().x, 410, 1);  // from the right by its width
    EXPECT_NEAR(group->alpha(), 0, 0.1);
    // The entry must end exactly on the position the template gave, (10, 20), since that resting
    // place is also the base for later exits.
    loop.Advance(350);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 10);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 20);
    EXPECT_FLOAT_EQ(group->alpha(), 1);

    // The exit goes to 10 - 400 = -390. The two readings, at 200 and 350 ms, bracket its length:
    // still running at the first, finished by the second.
    auto hide = Async::Start(panel->DoHide());
    loop.Advance(200);
    EXPECT_FALSE(hide.IsDone());
    loop.Advance(150);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -390);  // to the left
    EXPECT_FLOAT_EQ(group->alpha(), 0);

    // A second exit kills the first; its awaiter goes on quietly.
    auto first = Async::Start(panel->DoHide());
    // The flag is changed between the two starts, so only the second exit goes right. Its goal is
    // 10 + 400 = 410, counted from the resting place; counted from the current -390 it would end
    // at 10.
    panel->Hide2Right = true;
    auto second = Async::Start(panel->DoHide());
    loop.RunFrame();
    EXPECT_TRUE(first.IsDone());
    loop.Advance(350);
    EXPECT_TRUE(second.IsDone());
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 410);

    Core::LogCapture capture;
    Scene::GameObject& empty = Make(R"({"name": "Empty", "components": [{"type": "PanelMoveComp"}]})");
    loop.RunFrame();
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "no panel"));
    // With no panel to move, DoHide has to complete inside Start, without a frame, so that a
    // caller awaiting it can still close the panel.
    EXPECT_TRUE(Async::Start(empty.GetComponent<Game::PanelMoveComp>()->DoHide()).IsDone());
}

TEST_F(Panels, ScaleTweenOvershootsOnShowAndShrinksOnHide) {
    Scene::GameObject& content = Scene::GameObject::Create("Content");
    auto show = Async::Start(Game::GameEx::DoPanelContentScaleTween(content.transform(), true, 5, 0.3f));
    // The scale is already 0.5 before any frame has run, so the content is never drawn at full
    // size ahead of the tween.
    EXPECT_FLOAT_EQ(content.transform().localScale().x, 0.5f);
    float peak = 0;
    // The overshoot lies between the start and the end, so the scale is sampled on each frame and
    // the largest value kept. At 1/60 s a frame, 25 frames are about 0.42 s, longer than the 0.3 s
    // tween.
    for (int i = 0; i < 25; ++i) {
        loop.RunFrame();
        peak = std::max(peak, content.transform().localScale().x);
    }
    EXPECT_TRUE(show.IsDone());
    EXPECT_GT(peak, 1.01f);  // out-back
    EXPECT_FLOAT_EQ(content.transform().localScale().x, 1.f);

    auto hide = Async::Start(Game::GameEx::DoPanelContentScaleTween(content.transform(), false, 0, 0.3f));
    // 150 ms is half of the 0.3 s, so a linear shrink from 1 stands near 0.5.
    loop.Advance(150);
    EXPECT_NEAR(content.transform().localScale().x, 0.5f, 0.05f);  // linear
    loop.Advance(200);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_FLOAT_EQ(content.transform().localScale().y, 0.f);

    Scene::GameObject& o = Make(R"({"name": "Pop", "components": [{"type": "PanelScaleComp",
        "fields": {"ScaleContainer": "Box"}}], "children": [{"name": "Box"}]})");
    loop.RunFrame();
    EXPECT_LT(o.transform().Find("Box")->localScale().x, 1.f);
    loop.Advance(400);
    EXPECT_FLOAT_EQ(o.transform().Find("Box")->localScale().x, 1.f);
    auto gone = Async::Start(o.GetComponent<Game::PanelScaleComp>()->DoHide());
    loop.Advance(350);
    EXPECT_TRUE(gone.IsDone());
    EXPECT_FLOAT_EQ(o.transform().Find("Box")->localScale().x, 0.f);

    Scene::GameObject& bare = Make(R"({"name": "Bare", "components": [{"type": "PanelScaleComp"}]})");
    EXPECT_TRUE(Async::Start(bare.GetComponent<Game::PanelScaleComp>()->DoHide()).IsDone());
}

TEST_F(Panels, MoveTweenPingPongsBetweenFromAndTo) {
    // Each leg takes 0.5 s and the pong waits 0.2 s first. The ping runs to 500 ms, the wait to
    // 700, the pong to 1200, and then the next ping starts. The readings below fall at about 500,
    // 650, 950, 1200 and 1300 ms, which gives x = 10, 10, 5, 0 and 2.
    Scene::GameObject& o = Make(R"({"name": "Arrow", "components": [{"type": "TransformMoveTween",
        "fields": {"duration": 0.5, "ease": "Linear", "pingPong": true, "pongDelay": 0.2, "from": [0, 0, 0], "to": [10, 0, 0]}}]})");
    auto* tween = o.GetComponent<Game::TransformMoveTween>();
    int finished = 0, stopped = 0;
    tween->AddOnFinish([&] { ++finished; });
    tween->AddOnStop([&] { ++stopped; });
    loop.RunFrame();  // plays on start
    EXPECT_TRUE(tween->IsPlaying());
    // One frame (1/3 of a unit here) of slack on each reading.
    loop.Advance(500);
    EXPECT_NEAR(o.transform().localPosition().x, 10, 0.01);  // ping ended
    EXPECT_TRUE(tween->pingpong_switch);
    loop.Advance(150);
    EXPECT_NEAR(o.transform().localPosition().x, 10, 0.01);  // waits the pong delay
    loop.Advance(300);
    EXPECT_NEAR(o.transform().localPosition().x, 5, 0.4);
    loop.Advance(250);
    EXPECT_NEAR(o.transform().localPosition().x, 0, 0.4);  // pong ended
    EXPECT_FALSE(tween->pingpong_switch);
    loop.Advance(100);
    EXPECT_NEAR(o.transform().localPosition().x, 2, 0.4);  // the next ping follows at once
    EXPECT_EQ(finished, 0);                                // ping-pong runs until stopped

    tween->Play();  // a leg runs: nothing
    // Stop raises the stop callback, resets the switch so that a later Play begins with a ping,
    // and leaves the object where it is instead of snapping it to an end.
    tween->Stop();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(tween->pingpong_switch);
    const float at = o.transform().localPosition().x;
    loop.Advance(500);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, at);
}

TEST_F(Panels, MoveTweenOriginsAndTargets) {
    struct Case {
        const char* fields;
        float startX, endX;
        bool finishesAtOnce;
    };
    // Every object starts at x = 7. With autoOrigin the tween starts from there, and with
    // autoTarget the 7 is not used as the goal, so the tween has no distance to cover. A tween
    // whose ends are equal finishes inside Play.
    const Case cases[] = {
        {R"({"duration": 0.2, "from": [1, 0, 0], "to": [4, 0, 0]})", 1, 4, false},
        {R"({"duration": 0.2, "autoOrigin": true, "pingPong": true, "to": [4, 0, 0]})", 7, 4, false},
        {R"({"duration": 0.2, "autoTarget": true, "from": [2, 0, 0]})", 2, 2,
         true},  // from == where it stood after Ready
        {R"({"duration": 0.2, "from": [3, 0, 0], "to": [3, 0, 0]})", 3, 3, true},
    };
    for (const Case& c : cases) {
        Scene::GameObject& o =
            Make(std::string(R"({"name": "M", "transform": {"position": [7, 0, 0]}, "components": [
            {"type": "TransformMoveTween", "fields": )") +
                 c.fields + "}]}");
        auto* tween = o.GetComponent<Game::TransformMoveTween>();
        // Cleared before the first frame, so that the Play below is the only one and the finish
        // count stays at 1.
        tween->playOnAwake = false;
        int finished = 0;
        // The listener has to be added before Play, because two of the cases finish during that
        // call.
        tween->AddOnFinish([&] { ++finished; });
        tween->Play();
        EXPECT_FLOAT_EQ(o.transform().localPosition().x, c.startX) << c.fields;
        EXPECT_EQ(finished, c.finishesAtOnce ? 1 : 0) << c.fields;
        loop.Advance(250);
        EXPECT_NEAR(o.transform().localPosition().x, c.endX, 1e-4) << c.fields;
        EXPECT_EQ(finished, 1) << c.fields;  // autoOrigin turned ping-pong off
        Scene::GameObject::Destroy(&o);
        loop.RunFrame();
    }

    Core::LogCapture capture;
    Scene::GameObject& orphan = Make(R"({"name": "Orphan", "components": [
        {"type": "TransformMoveTween", "fields": {"target": null, "playOnAwake": false}}]})");
    auto* tween = orphan.GetComponent<Game::TransformMoveTween>();
    tween->Play();
    tween->Play();
    // The missing target marks the tween invalid, and the second Play returns without another log
    // line.
    EXPECT_FALSE(tween->valid_tween);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(capture.Lines().size(), 1u);  // logged once, at the first play
}

TEST_F(Panels, CycleLayoutStepsInWholeDegrees) {
    Scene::GameObject& ring = Scene::GameObject::Create("Ring");
    auto* layout = ring.AddComponent<Game::UICycleLayout>();
    // A step of 360 / count has no meaning for zero children, so the call must return before
    // working it out.
    layout->SetCycleLayout();  // no children: nothing to place

    for (int i = 0; i < 7; ++i) {
        Scene::GameObject::Create("Item", &ring.transform());
    }
    Core::LogCapture capture;
    layout->SetCycleLayout();
    struct Case {
        int child;
        float degrees;
    };
    // 360 / 7 is about 51.43 and is cut to 51, so child 3 stands at 90 - 153 = -63 and child 6 at
    // 90 - 306 = -216. The lost fractions leave a gap of 54 degrees between the last child and the
    // first.
    const Case cases[] = {{0, 90}, {1, 39}, {3, -63}, {6, -216}};  // 90 - 51 i
    for (const Case& c : cases) {
        const Core::Vector3 p = ring.transform().GetChild(c.child)->localPosition();
        const float a = c.degrees * Core::Mathf::Deg2Rad;
        EXPECT_NEAR(p.x, std::cos(a) * 300, 1e-2) << c.child;
        EXPECT_NEAR(p.y, std::sin(a) * 300, 1e-2) << c.child;
    }
    // Each child's up points away from the centre.
    for (int i = 0; i < 7; ++i) {
        Scene::Transform* child = ring.transform().GetChild(i);
        // The ring is neither turned nor moved, so the child's up in world space can be compared
        // directly with its local position.
        const Core::Vector3 up = child->TransformVector({0, 1, 0});
        const Core::Vector3 out = child->localPosition().normalized();
        EXPECT_NEAR(up.x, out.x, 1e-3) << i;
        EXPECT_NEAR(up.y, out.y, 1e-3) << i;
    }
    // From -114 degrees up to 90 is a turn of 204, which a signed angle gives as 204 - 360 = -156.
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Info, "SignedAngle:-156"));  // child 4, at -114 degrees
}

TEST_F(Panels, FitCompMovesOrResizesForTallScreens) {
    struct Case {
        Game::EFitTopType type;
        Core::Vector2 pivot, position, size;
    };
    // The offset is (0, -60) on a rect of 100 x 200. ETopPos moves the rect down by 60 and keeps
    // its size. The other two change the pivot and the height: ETopSize holds the top edge and
    // grows to 260, EFullScroll holds the bottom edge and shrinks to 140.
    const Case cases[] = {
        {Game::EFitTopType::ETopPos, {0.5f, 0.5f}, {0, -60}, {100, 200}},
        {Game::EFitTopType::ETopSize, {0.5f, 1}, {0, 0}, {100, 260}},
        {Game::EFitTopType::EFullScroll, {0.5f, 0}, {0, 0}, {100, 140}},
    };
    Core::LogCapture quiet;  // AddComponent wakes the component before it has a rect
    for (const Case& c : cases) {
        Scene::GameObject& o = Scene::GameObject::Create("Fit", nullptr, Scene::TransformKind::Rect);
        o.rectTransform()->SetSizeDelta({100, 200});
        auto* fit = o.AddComponent<Game::UIFitComp>();
        fit->_Trans = o.rectTransform();
        fit->FitType = c.type;
        fit->Fit({0, -60});
        EXPECT_EQ(o.rectTransform()->pivot(), c.pivot);
        EXPECT_EQ(o.rectTransform()->anchoredPosition(), c.position);
        EXPECT_EQ(o.rectTransform()->sizeDelta(), c.size);
    }
    Core::LogCapture capture;
    Scene::GameObject& broken = Scene::GameObject::Create("Broken");
    // A plain transform has no rect to fit, and the error is expected from AddComponent itself,
    // with the object's name in it.
    broken.AddComponent<Game::UIFitComp>();
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "UIFitComp:Broken"));
}

TEST_F(Panels, CameraBindRegistersItsCameraUnderTheKey) {
    Scene::GameObject& o = Make(R"({"name": "FxCam", "components": [{"type": "Camera"},
        {"type": "CameraBind", "fields": {"CameraKey": "EffectCamera"}}]})");
    // A bind without a key must get through the frame without taking the entry of the keyed
    // camera.
    Make(R"({"name": "NoKey", "components": [{"type": "Camera"}, {"type": "CameraBind"}]})");
    loop.RunFrame();
    EXPECT_EQ(services.Resolve<Scene::Camera>("EffectCamera").get(), o.GetComponent<Scene::Camera>());
}

/*
 * Tests the orthographic camera: conversion between screen pixels and world units, the aspect
 * ratio, the choice of the main camera, and screen points mapped into rectangles. The screen size
 * is global state that the conversions depend on, so the fixture sets it before each test and
 * restores it afterwards. Cameras are components on game objects, and their destruction completes
 * when the loop runs a frame.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/RectTransformUtility.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Transform.h"

using Scene::GameObject;

class Cameras : public SceneFixture {
protected:
    void SetUp() override { Scene::Screen::SetSize(1080, 1920); }
    void TearDown() override { Scene::Screen::SetSize(1080, 1920); }
    // Returns a reference to a component that belongs to its game object, so it is valid only
    // until that is destroyed.
    Scene::Camera& MakeCamera(const char* name, Core::Vector3 position, float size) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        auto* cam = o.AddComponent<Scene::Camera>();
        cam->SetOrthographicSize(size);
        return *cam;
    }
};

// The size is half the view's height, so pixels per unit are screen height / (2 * size), here 1920
// / 19.2 = 100. In the fourth case pixel (640, 1010) lies (100, 50) from the screen's centre,
// which is (1, 0.5) units from the camera at (4.5, 7.7), giving (5.5, 8.2). The screen z is the
// distance in front of the camera: -10 + 20 = 10.
TEST_F(Cameras, ScreenToWorldAndBack) {
    struct Case {
        int screenW, screenH;
        Core::Vector3 cameraPos;
        float size;
        Core::Vector3 screen, world;
    };
    const Case cases[] = {
        // 1080 x 1920, size 9.6: the view is 10.8 x 19.2 world units, 100 pixels a unit.
        {1080, 1920, {0, 0, -10}, 9.6f, {540, 960, 10}, {0, 0, 0}},
        {1080, 1920, {0, 0, -10}, 9.6f, {0, 0, 10}, {-5.4f, -9.6f, 0}},
        {1080, 1920, {0, 0, -10}, 9.6f, {1080, 1920, 0}, {5.4f, 9.6f, -10}},
        {1080, 1920, {4.5f, 7.7f, -10}, 9.6f, {640, 1010, 20}, {5.5f, 8.2f, 10}},
        // A wider screen shows more world across at the same size.
        {1920, 1080, {0, 0, -10}, 5.4f, {1920, 540, 10}, {9.6f, 0, 0}},
        {1080, 2400, {0, 0, 0}, 12, {270, 600, 0}, {-2.7f, -6, 0}},
    };
    for (const Case& c : cases) {
        Scene::Screen::SetSize(c.screenW, c.screenH);
        Scene::Camera& cam = MakeCamera("Main Camera", c.cameraPos, c.size);
        const Core::Vector3 w = cam.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        // The way back allows a larger error in x and y because these are pixels, about a hundred
        // to the unit.
        const Core::Vector3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4);
        // Removes this case's camera, and the frame completes the removal before the next case
        // makes another.
        GameObject::Destroy(&cam.gameObject());
        loop.RunFrame();
    }
}

TEST_F(Cameras, AspectFollowsTheScreenUntilSet) {
    Scene::Camera& cam = MakeCamera("C", {0, 0, 0}, 5);
    EXPECT_FLOAT_EQ(cam.aspect(), 1080.f / 1920.f);
    Scene::Screen::SetSize(2000, 1000);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    // From here the ratio is fixed and no longer taken from the screen.
    cam.SetAspect(1);
    EXPECT_FLOAT_EQ(cam.aspect(), 1);
    Core::LogCapture log;
    Scene::Screen::SetSize(0, 100);
    // A refused size leaves the previous one in force.
    EXPECT_EQ(Scene::Screen::width(), 2000);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "refused size"));
}

TEST_F(Cameras, MainIsTheEnabledActiveCameraTaggedMainCamera) {
    Scene::Camera& ui = MakeCamera("UICamera", {0, 0, 0}, 5);
    // Being the only camera is not enough without the tag.
    EXPECT_EQ(Scene::Camera::main(), nullptr);
    Scene::Camera& game = MakeCamera("Main Camera", {0, 0, 0}, 5);
    game.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Scene::Camera::main(), &game);
    game.SetEnabled(false);
    EXPECT_EQ(Scene::Camera::main(), nullptr);
    (void)ui;
}

// The main camera is looked up among the enabled cameras only: each way a camera stops or starts
// qualifying must show at the next call.
TEST_F(Cameras, MainFollowsEveryChangeOfTheCameras) {
    Scene::Camera& first = MakeCamera("First", {0, 0, 0}, 5);
    Scene::Camera& second = MakeCamera("Second", {0, 0, 0}, 5);
    first.gameObject().SetTag("MainCamera");
    second.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Scene::Camera::main(), &first) << "two qualify: the first in hierarchy order";
    // Moves the first camera behind the second, so the order of creation no longer decides.
    first.transform().SetAsLastSibling();
    EXPECT_EQ(Scene::Camera::main(), &second) << "the order follows the siblings";

    second.gameObject().SetTag("Untagged");
    EXPECT_EQ(Scene::Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Scene::Camera::main(), nullptr) << "an inactive object";
    second.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Scene::Camera::main(), &second);
    // Both carry the tag again, so disabling the second leaves only the first to choose.
    first.gameObject().SetActive(true);
    second.SetEnabled(false);
    EXPECT_EQ(Scene::Camera::main(), &first);
    second.SetEnabled(true);

    GameObject::Destroy(&first);
    EXPECT_EQ(Scene::Camera::main(), &second) << "pending destruction already counts";
    GameObject::Destroy(static_cast<Scene::Component*>(&second));
    EXPECT_EQ(Scene::Camera::main(), nullptr);
    // The frame carries out the pending destruction; the lookup must not return a camera that is
    // gone, and must still find one made later.
    loop.RunFrame();
    EXPECT_EQ(Scene::Camera::main(), nullptr);
    Scene::Camera& third = MakeCamera("Third", {0, 0, 0}, 5);
    third.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Scene::Camera::main(), &third);
}

TEST_F(Cameras, ScreenPointToLocalPointInRectangle) {
    // A canvas seen by a camera: world units, the panel scaled down and moved.
    Scene::Camera& cam = MakeCamera("UICamera", {0, 0, -10}, 9.6f);
    Scene::RectTransform* panel =
        GameObject::Create("Panel", nullptr, Scene::TransformKind::Rect).rectTransform();
    // Scaled by 0.01, the panel is 4 x 2 world units, or 400 x 200 pixels at 100 pixels a unit, so
    // one local unit is one pixel. Its centre at (1, 2) falls on pixel (540 + 100, 960 + 200) =
    // (640, 1160).
    panel->SetSizeDelta({400, 200});
    panel->SetLocalScale({0.01f, 0.01f, 1});
    panel->SetLocalPosition({1, 2, 0});

    struct Case {
        Core::Vector2 screen;
        Core::Vector2 local;
        bool inside;
    };
    const Case cases[] = {
        {{640, 1160}, {0, 0}, true},       // the panel's centre, world (1, 2)
        {{839, 1259}, {199, 99}, true},    // just inside its top-right corner
        {{441, 1061}, {-199, -99}, true},  // just inside its bottom-left corner
        {{841, 1160}, {201, 0}, false},   {{540, 960}, {-100, -200}, false},
    };
    for (const Case& c : cases) {
        Core::Vector2 local;
        // The conversion succeeds for points outside the panel as well: pixel (540, 960) gives
        // (-100, -200). Whether a point is inside is a separate question, asked below.
        ASSERT_TRUE(
            Scene::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, c.screen, &cam, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-2) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(local.y, c.local.y, 1e-2) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(Scene::RectTransformUtility::RectangleContainsScreenPoint(*panel, c.screen, &cam), c.inside)
            << c.screen.x << "," << c.screen.y;
    }

    // An overlay canvas (no camera) works in screen pixels.
    Scene::RectTransform* overlay =
        GameObject::Create("Overlay", nullptr, Scene::TransformKind::Rect).rectTransform();
    overlay->SetSizeDelta({1080, 1920});
    // Centred on the screen and as large as it, so pixel (0, 0) is the rectangle's lower left
    // corner, half its size from the centre.
    overlay->SetLocalPosition({540, 960, 0});
    Core::Vector2 local;
    ASSERT_TRUE(
        Scene::RectTransformUtility::ScreenPointToLocalPointInRectangle(*overlay, {0, 0}, nullptr, local));
    EXPECT_EQ(local, (Core::Vector2{-540, -960}));
}

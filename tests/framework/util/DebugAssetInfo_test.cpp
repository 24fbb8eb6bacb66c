/*
 * Checks the debug box drawing and the holder that loads an asset and keeps one instance of it.
 * The drawing calls append to one shared list of lines, so the test clears it before each shape
 * and reads counts and positions back from it. Boxes are given by centre, half extents and
 * rotation, and the cast shapes add a direction and a distance. The asset part loads a fixture
 * template, asks for it again by both the plain and the awaited way, then disposes the instance
 * and repeats the steps with a path that does not exist.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/behaviour/CComponent.h"
#include "framework/util/AssetInfo.h"
#include "framework/util/Debug.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"

using Game::Debug;

namespace {
// Turned corners go through float rotation and rarely land on whole numbers, so each axis may
// differ by just under 1e-4.
bool Near(Core::Vector3 a, Core::Vector3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}
}  // namespace

TEST(DebugBox, TwelveEdgesOverTheEightCorners) {
    Debug::ClearLines();
    Debug::DrawBox({10, 0, 0}, {1, 2, 3}, Core::Quaternion::identity(), Core::Color::red());
    ASSERT_EQ(Debug::Lines().size(), 12u);
    // The 24 line ends fall together into the distinct corners. The set compares floats exactly,
    // which works here because the box is not rotated and its corners are whole numbers.
    std::set<std::tuple<float, float, float>> corners;
    for (const auto& line : Debug::Lines()) {
        corners.insert({line.start.x, line.start.y, line.start.z});
        corners.insert({line.end.x, line.end.y, line.end.z});
        const Core::Vector3 d = line.end - line.start;
        EXPECT_EQ((d.x != 0) + (d.y != 0) + (d.z != 0), 1);  // every edge runs along one axis
    }
    EXPECT_EQ(corners.size(), 8u);
    // Centre 10 with half extent 1 puts x at 9 and 11. Extents used as full sizes would give 9.5
    // and 10.5.
    EXPECT_TRUE(corners.count({9, 2, -3}));
    EXPECT_TRUE(corners.count({11, -2, 3}));

    // Turned a quarter about z, the front top-left corner (-1, 2, -3) goes to (-2, -1, -3).
    const Debug::Box turned({0, 0, 0}, {1, 2, 3}, Core::Quaternion::Euler(0, 0, 90));
    EXPECT_TRUE(Near(turned.frontTopLeft(), {-2, -1, -3}));
    EXPECT_TRUE(Near(turned.backBottomRight(), {2, 1, 3}));
    // Relative to the pivot the point is (1, 0, 0). The quarter turn makes that (0, 1, 0), and
    // adding the pivot back gives (1, 2, 0).
    EXPECT_TRUE(Near(Debug::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, Core::Quaternion::Euler(0, 0, 90)),
                     {1, 2, 0}));

    Debug::ClearLines();
    Debug::DrawBoxCastBox({0, 0, 0}, {1, 1, 1}, Core::Quaternion::identity(), {0, 2, 0}, 5,
                          Core::Color::green());
    // Eight lines join the matching corners of the two boxes, and each box has twelve edges: 32 in
    // all. The joining lines come first, so entry 0 is one of them.
    EXPECT_EQ(Debug::Lines().size(), 8u + 24u);
    EXPECT_TRUE(
        Near(Debug::Lines()[0].end - Debug::Lines()[0].start, {0, 5, 0}));  // along the normalised direction
    Debug::ClearLines();
    // The direction (3, 0, 0) is brought to length 1 before the distance 2 is applied. Unscaled,
    // the centre would be at x = 6.
    Debug::DrawBoxCastOnHit({0, 0, 0}, {1, 1, 1}, Core::Quaternion::identity(), {3, 0, 0}, 2,
                            Core::Color::blue());
    ASSERT_EQ(Debug::Lines().size(), 12u);
    EXPECT_NEAR(Debug::Lines()[0].start.x, 1, 1e-5);  // the box centred at (2, 0, 0)
    Debug::ClearLines();
}

TEST(AssetInfo, LoadsOnceKeepsOneInstanceAndDisposesIt) {
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    Casual::CComponent::RegisterType();  // the fixture screen carries one
    App::VirtualFileSystem files{std::string(TILECHAIN_SOURCE_DIR) + "/tests/framework/fixtures"};
    Game::AssetInfo<Scene::Template> info(files, "Shop/UIShopPP.prefab");
    auto asset = info.GetAsset();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(info.GetAsset(), asset);
    // With the asset already loaded, the awaited way is done at once, without a turn of the loop,
    // and gives the same object.
    auto async = Async::Start(info.GetAssetAsyn());
    ASSERT_TRUE(async.IsDone());
    EXPECT_EQ(async.Result(), asset);

    Scene::GameObject* instance = info.GetInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(info.GetInstance(), instance);
    info.Dispose();
    // The instance is checked after a frame, which gives its destruction time to take effect.
    loop.RunFrame();
    EXPECT_FALSE(info.ObjInstance.IsAlive());
    EXPECT_EQ(info.GetAsset(), asset);  // the asset stays loaded

    Core::LogCapture capture;
    Game::AssetInfo<Scene::Template> missing(files, "UI/NoSuch.prefab");
    // A failed load gives null and an error that names the path, and GetInstance passes the null
    // on.
    EXPECT_EQ(missing.GetAsset(), nullptr);
    EXPECT_EQ(missing.GetInstance(), nullptr);
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "NoSuch"));
    // Dispose must also cope with a holder that never had an instance.
    missing.Dispose();
}

// The shipped development configuration drives the desktop native component end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdWorld.h"
#include "platform/core/Random.h"
#include "platform/io/Files.h"
#include "platform/native/DesktopNativeComponent.h"
#include "services/native/Ambrel.h"

namespace {

using AdTest::AdWorld;
using Norvik::SDK::AD::ADEvent;
using Norvik::SDK::AD::ADStatus;

// Reads the configuration from the source tree itself, so an edit there that leaves the desktop
// build without an attribution or ads fails here.
TEST(AdDesktop, TheDevelopmentConfigurationGivesAnAttributionAndPlayableAds) {
    Core::Result<std::string> shipped =
        Io::Files::Read(std::string(TILECHAIN_SOURCE_DIR) + "/Assets/StreamingAssets/AmbrelConfig.json");
    ASSERT_TRUE(shipped.ok());
    // The fixed seed keeps the run repeatable. The generator and the folder are declared before
    // the world, so they outlive the component built from them.
    Core::Random random(7);
    NativeTest::TempFolder analytics;
    AdWorld w(*shipped, [&](Loop::MainLoop& loop) {
        return std::make_shared<Native::DesktopNativeComponent>(loop, random, analytics.Path());
    });
    std::vector<AmbrelNS::AttributionInfo> got;
    AmbrelNS::Ambrel::instance()->SetAttributionInfoListener(
        [&got](const AmbrelNS::AttributionInfo& info) { got.push_back(info); });

    // Waits for the reward as well as the attribution, so that the show below finishes at once
    // without the loading wait.
    ASSERT_TRUE(w.world.loop.RunUntil([&] { return !got.empty() && w.ad->IsRewardReady(); }, 5000));
    EXPECT_EQ(got[0].network, "Organic");
    EXPECT_FALSE(AmbrelNS::Ambrel::instance()->GetStaticInfo().deviceid.empty());

    auto task = w.ad->ShowRewardAd("RedeemAD", false);
    ASSERT_TRUE(task.IsDone());
    EXPECT_TRUE(task.Result());
    // Waits for at least three events; the exact comparison below then checks their order, with
    // the reward given before the close.
    ASSERT_TRUE(w.world.loop.RunUntil([&] { return w.AdEvents().size() >= 3; }, 10000));
    std::vector<ADStatus> statuses;
    for (const ADEvent& e : w.AdEvents()) {
        statuses.push_back(e.Status());
        EXPECT_EQ(e.Data().PlaceId(), "RedeemAD");
        EXPECT_EQ(e.Data().ReceivePlaceId(), "desktop_rewarded");
    }
    EXPECT_EQ(statuses, (std::vector<ADStatus>{ADStatus::OPEN, ADStatus::GIVEN, ADStatus::CLOSE}));

    AmbrelNS::Ambrel::instance()->Log("vexa_open");
    auto path = std::dynamic_pointer_cast<Native::DesktopNativeComponent>(
                    AmbrelNS::NativeClasses::Find(AmbrelNS::AmbrelBridgeAndroid::className()))
                    ->AnalyticsPath();
    // Read straight after Log, without running the loop, so the line must already be in the file
    // by then.
    Core::Result<std::string> lines = Io::Files::Read(path);
    ASSERT_TRUE(lines.ok());
    EXPECT_NE(lines->find("vexa_open"), std::string::npos);
}

}  // namespace

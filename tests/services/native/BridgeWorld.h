#pragma once
// A scripted native class behind the bridge, a loop and a scene, and a streaming-assets folder of the
// test's own; the bridge's process-wide state is put back as in a fresh process.

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/io/Files.h"
#include "platform/loop/MainLoop.h"
#include "platform/native/ScriptedNativeComponent.h"
#include "platform/scene/SceneManager.h"
#include "services/native/AmbrelAd.h"
#include "services/native/AmbrelBridgeAndroid.h"
#include "services/native/AmbrelConfig.h"
#include "services/native/AttributionHelper.h"
#include "services/native/NativeClasses.h"

#include "support/TempFolder.h"

namespace NativeTest {

using TempFolder = TestSupport::TempFolder;

class BridgeWorld {
public:
    // config: the text of AmbrelConfig.json in the streaming assets; nullopt: no such file.
    explicit BridgeWorld(std::optional<std::string> config = std::string("{}")) {
        oldAssets_ = Io::AppPaths::streamingAssetsPath();
        Io::AppPaths::SetStreamingAssetsPath(folder.Path());
        if (config) {
            EXPECT_TRUE(
                Io::Files::WriteAtomic(folder.Path() / AmbrelNS::AmbrelConfig::fileName, *config).ok());
        }
        AmbrelNS::NativeClasses::Bind(AmbrelNS::AmbrelBridgeAndroid::className(), native);
        AmbrelNS::AttributionHelper::Instance().ResetForTests();
        ClearListeners();
    }
    ~BridgeWorld() {
        ClearListeners();
        AmbrelNS::AttributionHelper::Instance().ResetForTests();
        AmbrelNS::NativeClasses::Bind(AmbrelNS::AmbrelBridgeAndroid::className(), nullptr);
        AmbrelNS::AmbrelConfig::configCallback = nullptr;
        Io::AppPaths::SetStreamingAssetsPath(oldAssets_);
    }

    static void ClearListeners() {
        auto& adapter = AmbrelNS::AmbrelAd::instance();
        adapter.SetRewardedVideoListener({});
        adapter.SetInterstitialListener({});
        adapter.SetBannerListener({});
    }

    TempFolder folder;
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    std::shared_ptr<Native::ScriptedNativeComponent> native =
        std::make_shared<Native::ScriptedNativeComponent>();

private:
    std::filesystem::path oldAssets_;
};

}  // namespace NativeTest

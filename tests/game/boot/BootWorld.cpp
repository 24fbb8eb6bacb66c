/*
 * Prepares the process-wide state that a start-up reads, and puts it back or clears it afterwards.
 * The constructor saves the app paths, redirects them into the given folder, binds the native
 * component, redeem SDK and preferences, and registers a builder for the "Game" scene. CreateBoot
 * then adds the boot component that uses these bindings. Because the state is global, one world
 * has to be destroyed before the next is made.
 */
#include "tests/game/boot/BootWorld.h"

#include "framework/extra/Services.h"
#include "framework/extra/Settings.h"
#include "framework/time/ExtraTime.h"
#include "game/boot/GameManager.h"
#include "platform/io/Files.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Screen.h"
#include "services/native/AmbrelAd.h"
#include "services/native/AmbrelBridgeAndroid.h"
#include "services/native/AttributionHelper.h"
#include "services/native/NativeClasses.h"
#include "services/vexa/VexaSdk.h"
#include "services/vexa/VexaStore.h"

namespace BootTest {

BootWorld::BootWorld(const std::filesystem::path& folder, const std::string& serverBaseUrl, const std::string& key)
    : folder_(folder) {
    // Read before the setters below run; otherwise the destructor would restore the test folders
    // instead of the former paths.
    oldPersistent_ = Io::AppPaths::persistentDataPath();
    oldData_ = Io::AppPaths::dataPath();
    oldAssets_ = Io::AppPaths::streamingAssetsPath();
    std::filesystem::create_directories(folder / "persistent");
    std::filesystem::create_directories(folder / "streaming");
    Io::AppPaths::SetPersistentDataPath(folder / "persistent");
    Io::AppPaths::SetDataPath(folder / "data");
    Io::AppPaths::SetStreamingAssetsPath(folder / "streaming");
    // Into the folder made above; the benchmarks share this world, so there is no test to fail here.
    Io::Files::WriteAtomic(folder / "streaming" / "AmbrelConfig.json", "{}").IgnoreError();
    Scene::Screen::SetSize(1080, 1920);
    Norvik::Extra::Utils::ExtraTime::Reset();
    AmbrelNS::NativeClasses::Bind(AmbrelNS::AmbrelBridgeAndroid::className(), native);
    AmbrelNS::AttributionHelper::Instance().ResetForTests();
    VexaNS::VexaSdk::Configure(
        {VexaNS::VexaSettings{serverBaseUrl, key, {}}, "com.example.tilechain", {}});

    auto settings = std::make_shared<Norvik::Extra::Settings>();
    settings->serverBaseUrl = serverBaseUrl;
    preferences = std::make_shared<Io::Preferences>(folder / "prefs.json");
    VexaNS::VexaStore::Bind(preferences.get());
    // The lambda holds its own copies of the shared pointers and not the world itself, so the
    // bound services stay alive for as long as the bindings do.
    Game::Boot::Boot::SetHostBindings(
        [settings, preferences = preferences, review = review](App::Container& services) {
            services.Instance<Norvik::Extra::Settings>(settings);
            services.Instance<Io::Preferences>(preferences);
            services.Instance<Native::IReviewManager>(review);
        });
    // The builder captures nothing, so it does not depend on this object. GameManager comes last,
    // when the cameras and the cover already exist.
    scene.RegisterScene("Game", [] {
        Scene::GameObject& main = Scene::GameObject::Create("Main Camera");
        main.SetTag("MainCamera");
        main.AddComponent<Scene::Camera>();
        Scene::GameObject::Create("UICamera").AddComponent<Scene::Camera>();
        Scene::GameObject::Create("Loading", nullptr, Scene::TransformKind::Rect)
            .AddComponent<Scene::CanvasGroup>();
        Scene::GameObject::Create("GameManager").AddComponent<Game::Boot::GameManager>();
    });
}


// The body runs before the members are destroyed, so the bindings are cleared while their targets
// still exist. This matters for VexaStore, which was given a raw pointer to the preferences.
BootWorld::~BootWorld() {
    Game::Boot::Boot::SetHostBindings(nullptr);
    Norvik::Extra::Services::Use(nullptr);
    VexaNS::VexaSdk::Configure({});
    VexaNS::VexaStore::Bind(nullptr);
    auto& adapter = AmbrelNS::AmbrelAd::instance();
    // The adapter is a shared instance that outlives this world, so empty listeners replace any
    // set during the run.
    adapter.SetRewardedVideoListener({});
    adapter.SetInterstitialListener({});
    adapter.SetBannerListener({});
    AmbrelNS::AttributionHelper::Instance().ResetForTests();
    AmbrelNS::NativeClasses::Bind(AmbrelNS::AmbrelBridgeAndroid::className(), nullptr);
    Norvik::Extra::Utils::ExtraTime::Reset();
    Io::AppPaths::SetPersistentDataPath(oldPersistent_);
    Io::AppPaths::SetDataPath(oldData_);
    Io::AppPaths::SetStreamingAssetsPath(oldAssets_);
}

Game::Boot::Boot& BootWorld::CreateBoot() {
    return *Scene::GameObject::Create("Boot").AddComponent<Game::Boot::Boot>();
}

}  // namespace BootTest

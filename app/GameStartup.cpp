/*
 * Sets up what the game needs from the host and then starts it by creating an object with the Boot
 * component. Start makes the preferences and the HTTP client, gives Boot a callback that puts them
 * into its container, and registers the Game scene. Boot comes last, so all of this is in place
 * before it exists.
 */
#include "app/GameStartup.h"

#include "framework/extra/Services.h"
#include "game/boot/Boot.h"
#include "game/boot/GameManager.h"
#include "platform/io/Http.h"
#include "platform/native/ReviewManager.h"
#include "platform/io/Preferences.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/vexa/VexaStore.h"

namespace Host {

GameStartup::GameStartup(Settings settings) : settings_(std::move(settings)) {}

// Clears both static hooks while the members are still alive. VexaStore was given a raw pointer to
// the preferences, which would dangle once preferences_ lets go of them.
GameStartup::~GameStartup() {
    Game::Boot::Boot::SetHostBindings(nullptr);
    VexaNS::VexaStore::Bind(nullptr);
}

Core::Status GameStartup::Start() {
    Scene::SceneManager* scenes = Scene::SceneManager::Current();
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    // Checked before anything is bound, so a failed start leaves no hook behind.
    if (scenes == nullptr || loop == nullptr) {
        return Core::FailedPreconditionError("no main loop or scene manager to start the game on");
    }
    // The device's preferences: the game's switches and the redeem SDK's state live there.
    preferences_ = std::make_shared<Io::Preferences>(Io::Preferences::DefaultFile());
    VexaNS::VexaStore::Bind(preferences_.get());
    // The clock sync asks the redeem server too, so it trusts what the SDK trusts.
    http_ = std::make_shared<Io::HttpClient>(*loop, Io::HttpTrust{settings_.vexa.caFile});

    auto framework = std::make_shared<Norvik::Extra::Settings>(settings_.framework);
    // Captures shared pointers and a copy of onServices rather than this, so the callback does not
    // depend on the lifetime of the GameStartup.
    Game::Boot::Boot::SetHostBindings([framework, preferences = preferences_, http = http_,
                                       told = settings_.onServices](App::Container& c) {
        c.Instance<Norvik::Extra::Settings>(framework);
        c.Instance<Io::Preferences>(preferences);
        c.Instance<Io::HttpClient>(http);
        c.Instance<Native::IReviewManager>(std::make_shared<Native::DesktopReviewManager>());
        // Called last, so that the host's own callback gets a container that already holds the
        // instances above.
        if (told) {
            told(c);
        }
    });

    scenes->RegisterScene("Game", [] {
        Scene::GameObject& main = Scene::GameObject::Create("Main Camera");
        main.SetTag("MainCamera");
        main.AddComponent<Scene::Camera>();
        Scene::GameObject::Create("UICamera").AddComponent<Scene::Camera>();
        Scene::GameObject::Create("Loading", nullptr, Scene::TransformKind::Rect)
            .AddComponent<Scene::CanvasGroup>();
        Scene::GameObject::Create("GameManager").AddComponent<Game::Boot::GameManager>();
    });
    Scene::GameObject::Create("Boot").AddComponent<Game::Boot::Boot>();
    return {};
}

}  // namespace Host

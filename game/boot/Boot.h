#pragma once
// Boot: the component of the first scene that creates the application core, registers the thirteen
// service providers of the framework and the game's services, and runs the core. The core's bootstrap
// hook is GameBootstrap.
//
// The host's own bindings (settings, preferences, the native component, ...) go in through
// SetHostBindings before the boot starts; they are bound right after the core is made.

#include <functional>
#include <memory>

#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace App {
class Application;
class Container;
class ServiceProvider;
struct StartError;
}  // namespace App

namespace Game::Boot {

class GameBootstrap;

class Boot final : public Scene::Component {
public:
    using HostBindings = std::function<void(App::Container&)>;

    // Process-wide; nullptr: none.
    static void SetHostBindings(HostBindings bindings);
    // The root of the UI templates that the page router uses.
    static constexpr const char* UIRootDir = "Assets/Asset/Prefabs/UI";

    // Marks the object to survive scene loads.
    void Awake() override;
    // Runs StartUp detached; a failure is logged.
    void Start() override;
    // Asks the core to close (not awaited).
    void OnDestroy() override;

    Async::Task<> StartUp();
    // The failing-start handler the boot installs: writes "{0} --> {1}" (the provider's name, the error's
    // text) to the error log.
    static void OnStartFailed(const App::ServiceProvider& provider, const App::StartError& error);
    // Progress receiver: writes "SceneLoad <value>".
    void Report(float value);

    // The core made by StartUp; nullptr before.
    const std::shared_ptr<App::Application>& core() const { return _core; }
    // The bootstrap hook given to the core; nullptr before StartUp.
    const std::shared_ptr<GameBootstrap>& bootstrap() const { return _bootstrap; }

    // Fields: none.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    // Registers "Boot" with the component registry (idempotent).
    static void RegisterType();

private:
    static Async::Task<> Run(std::shared_ptr<App::Application> core);

    std::shared_ptr<App::Application> _core;
    std::shared_ptr<GameBootstrap> _bootstrap;
};

}  // namespace Game::Boot

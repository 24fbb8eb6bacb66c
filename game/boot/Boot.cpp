/*
 * Brings the game up from the first scene: Start launches StartUp as a task, which registers the
 * component types, makes the core, fills its container, adds the providers and runs the core. Host
 * bindings arrive earlier through a process-wide slot and are applied before the container is
 * first read here. The core and its bootstrap stay in members, so they outlive StartUp and
 * OnDestroy can reach the core.
 */
#include "game/boot/Boot.h"

#include "cashout/CashoutScreens.h"
#include "features/FeatureScreens.h"
#include "features/rate/RateController.h"
#include "framework/audio/AudioProvider.h"
#include "framework/data/ExtraDataManager.h"
#include "framework/event/EventManager.h"
#include "framework/persist/PersistProvider.h"
#include "framework/pool/PoolManager.h"
#include "framework/time/NTPManager.h"
#include "framework/ui/PatternRouter.h"
#include "framework/ui/UIProvider.h"
#include "framework/vibration/VibrationManager.h"
#include "framework/widget/WidgetTypes.h"
#include "game/boot/FrameworkProviders.h"
#include "game/boot/GameBootstrap.h"
#include "game/ui/UITypes.h"
#include "minigames/lotto/LottoTypes.h"
#include "minigames/spin/SpinTypes.h"
#include "platform/app/Application.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "services/ad/ADProvider.h"
#include "services/fx/FXProvider.h"

namespace Game::Boot {

namespace {

// The static is built on the first call, so SetHostBindings works even during the static
// initialisation of another source file. An empty function means no bindings; StartUp tests for
// that, since calling an empty std::function throws.
Boot::HostBindings& HostBindingsSlot() {
    static Boot::HostBindings bindings;
    return bindings;
}

// The one failing-start handler, made on first use.
class StartFailedReporter {
public:
    static StartFailedReporter& Instance() {
        static StartFailedReporter reporter;
        return reporter;
    }
    void Report(const App::ServiceProvider& provider, const App::StartError& error) const {
        // A provider named UIKit failing with "no files" gives the line "UIKit --> no files".
        Core::Log::Error(Core::Format("{0} --> {1}", provider.Name(), error.message));
    }
};

}  // namespace

// Being static, it can be handed to the core as a plain function and needs no living Boot object.
void Boot::OnStartFailed(const App::ServiceProvider& provider, const App::StartError& error) {
    StartFailedReporter::Instance().Report(provider, error);
}

void Boot::SetHostBindings(HostBindings bindings) {
    HostBindingsSlot() = std::move(bindings);
}

void Boot::Awake() {
    // GameBootstrap loads another scene while StartUp is still waiting. If this object went away
    // with the old scene, OnDestroy would quit the core in the middle of the start.
    Scene::GameObject::DontDestroyOnLoad(gameObject());
}

void Boot::Start() {
    Tasks().Start(StartUp());
}

void Boot::OnDestroy() {
    // Still null when the object is destroyed before StartUp has made the core.
    if (_core) {
        _core->Quit();
    }
}

void Boot::Report(float value) {
    Core::Log::Info("SceneLoad " + Core::Format("{0}", value));
}

// The pointer is taken by value, so the coroutine holds its own share of the core until the run
// ends.
Async::Task<> Boot::Run(std::shared_ptr<App::Application> core) {
    co_await core->Run();
    // The core runs already: this returns at once.
    co_await core->Run();
}

Async::Task<> Boot::StartUp() {
    // Screens and widgets are made by name from here on.
    RegisterWidgetTypes();
    RegisterUITypes();
    Game::Lotto::RegisterLottoTypes();
    RegisterSpinTypes();
    RegisterCashoutScreens();
    RegisterFeatureScreens();
    _core = std::make_shared<App::Application>();
    App::Container& services = _core->Services();
    if (HostBindingsSlot()) {
        // Has to come before the Has check below, or a review manager bound by the host would not
        // be noticed.
        HostBindingsSlot()(services);
    }
    // The store review lives for the run; without a host's review manager there is none to launch.
    if (services.Has<Native::IReviewManager>()) {
        RateController::Create(services.Resolve<Native::IReviewManager>());
    }
    // BootPageKit looks for a router once, in its constructor, and goes without one if none is
    // bound, so this must be in place before the kit is made.
    services.Instance<Norvik::Extra::UI::PatternRouter>(
        std::make_shared<Norvik::Extra::UI::PatternRouter>(UIRootDir));

    _core->Register(std::make_shared<App::VirtualFileSystemProvider>());
    _core->Register(std::make_shared<LocalizationProvider>());
    _core->Register(std::make_shared<UIKitProvider>());
    _core->Register(std::make_shared<Norvik::Extra::Persist::PersistProvider>());
    _core->Register(std::make_shared<Norvik::Extra::Audio::AudioProvider>());
    _core->Register(std::make_shared<Norvik::Extra::Vibration::VibrationProvider>());
    _core->Register(std::make_shared<Norvik::Extra::NTP::NTPProvider>());
    _core->Register(std::make_shared<Norvik::Extra::Pool::PoolProvider>());
    _core->Register(std::make_shared<Norvik::Extra::Data::ExtraDataProvider>());
    _core->Register(std::make_shared<Norvik::Extra::UI::UIProvider>());
    _core->Register(std::make_shared<Norvik::Extra::Event::EventProvider>());
    _core->Register(std::make_shared<Norvik::SDK::AD::ADProvider>());
    _core->Register(std::make_shared<Norvik::SDK::FX::FXProvider>());

    // The handler and the bootstrap both go in before Run, which is where the core starts to need
    // them.
    _core->SetStartFailedHandler(&Boot::OnStartFailed);
    _bootstrap = std::make_shared<GameBootstrap>();
    _core->SetBootstrap(_bootstrap);
    co_await Run(_core);
}

void Boot::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(fields, {}, "Boot");
}

void Boot::RegisterType() {
    if (!Scene::ComponentRegistry::IsRegistered("Boot")) {
        Scene::ComponentRegistry::Register<Boot>("Boot");
    }
}

}  // namespace Game::Boot

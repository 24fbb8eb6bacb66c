/*
 * Carries the start from a bare core to running controllers: the table fills _resolvers, those
 * fill _objects and _injectors, and Awake and Start walk _objects in that order. Each stage reads
 * what the one before it left, so Sequence must keep their order. The scene load lies between the
 * two passes: Start can count on the loaded scene, Awake cannot.
 */
#include "game/boot/GameBootstrap.h"

#include <stdexcept>

#include "framework/time/ExtraTime.h"
#include "game/boot/GameManager.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"

namespace Game::Boot {

void GameBootstrap::OnInit(App::Application&) {
    Core::Log::Info("GameBootstrap->OnInit");
}

void GameBootstrap::OnQuit() {
    Core::Log::Info("GameBootstrap->OnQuit");
}

void GameBootstrap::OnAppRestart() {
    Core::Log::Info("GameBootstrap->OnAppRestart");
}

Async::Task<> GameBootstrap::OnStart(App::Application& app) {
    return Sequence(this, &app);
}

Async::Task<> GameBootstrap::Sequence(GameBootstrap* self, App::Application* app) {
    // Set first, because the binding and resolving steps reach the container through it.
    self->_core = app;
    // Synced or not, the start goes on: the clock then runs on the device's time.
    co_await Norvik::Extra::Utils::ExtraTime::SyncTime(SyncTimeoutSeconds);
    self->BindServices();
    self->ResolveObjects();
    self->DoAwake();
    const bool loaded = co_await Scene::SceneManager::LoadScene(GameScene);
    if (!loaded) {
        throw std::runtime_error("GameBootstrap: the scene \"Game\" could not be loaded");
    }
    // One after another: a controller may rely on every earlier one having started.
    for (const std::shared_ptr<IController>& controller : self->_objects) {
        co_await controller->Start();
        // Counted only after a completed start: if the third controller throws, the count stays at
        // 2.
        ++self->_started;
    }
    GameManager::LoadAsyncStatic();
}

void GameBootstrap::BindServices() {
    for (const Binding& row : Bindings()) {
        row.bind(*this, row.name);
    }
}

void GameBootstrap::ResolveObjects() {
    App::Container& services = _core->Services();
    for (const Resolver& resolver : _resolvers) {
        Resolved resolved;
        resolver.resolve(services, resolved);
        // Other services are made by the resolve call too, but leave this empty and are not
        // listed.
        if (resolved.controller) {
            _objects.push_back(std::move(resolved.controller));
            _injectors.push_back(std::move(resolved.inject));
        }
    }
    // A separate loop, so that no controller is injected here before every service has been
    // resolved.
    for (const auto& inject : _injectors) {
        inject(services);
    }
}

void GameBootstrap::DoAwake() {
    for (const std::shared_ptr<IController>& controller : _objects) {
        controller->Awake();
    }
    Scene::Input::SetMultiTouchEnabled(false);
    if (Loop::MainLoop* loop = Loop::MainLoop::Current()) {
        loop->SetTargetFrameRate(60);
    }
}

}  // namespace Game::Boot

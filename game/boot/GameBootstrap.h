#pragma once
// GameBootstrap: the application core's bootstrap hook. Its start syncs the clock, binds the game's
// services in their fixed order, creates them, wakes and starts the game controllers one after another,
// loads the scene "Game" and hands over to the game manager.
//
// The binding table (GameBindings.cpp) is the one list of the game's 28 services in bind order. An
// error in any step ends the sequence (the later controllers are not started and the game manager is
// not run); it reaches the error log as the hook's failure.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/controller/IController.h"
#include "game/interfaces/BoundTypes.h"
#include "platform/app/Application.h"

namespace Game::Boot {

class GameBootstrap final : public App::Bootstrap {
public:
    static constexpr int SyncTimeoutSeconds = 3;
    static constexpr const char* GameScene = "Game";

    // One row of the binding table: binds its service through BindService.
    struct Binding {
        const char* name;  // the bound type, as the table names it
        void (*bind)(GameBootstrap&, const char* name);
    };
    // The binding table in bind order.
    static const std::vector<Binding>& Bindings();

    GameBootstrap() = default;

    void OnInit(App::Application&) override;
    Async::Task<> OnStart(App::Application& app) override;
    void OnQuit() override;
    void OnAppRestart() override;

    // Lists TI in BindTypes and binds TI to TImpl as a singleton of the core's container.
    template <class TI, class TImpl>
    void BindService(const char* name) {
        BoundTypes::Append<TI>(name);
        _core->Services().Singleton<TI, TImpl>();
        Resolver r;
        r.type = std::type_index(typeid(TI));
        r.resolve = [](App::Container& c, Resolved& out) {
            std::shared_ptr<TI> service = c.Resolve<TI>();
            if (!service) {
                throw std::runtime_error("GameBootstrap: could not make " + std::string(typeid(TI).name()));
            }
            if constexpr (std::is_base_of_v<IController, TImpl>) {
                auto impl = std::static_pointer_cast<TImpl>(service);
                out.controller = impl;
                out.inject = [impl](App::Container& container) {
                    if constexpr (App::Injectable<TImpl>) {
                        container.Inject(*impl);
                    }
                };
            }
        };
        _resolvers.push_back(std::move(r));
    }

    // The bound service types in bind order, shared by every instance.
    static const std::vector<BoundTypes::Entry>& BindTypes() { return BoundTypes::List(); }

    // The controllers in bind order; and how many of them have completed their start.
    const std::vector<std::shared_ptr<IController>>& Objects() const { return _objects; }
    int StartedCount() const { return _started; }

private:
    struct Resolved {
        std::shared_ptr<IController> controller;
        std::function<void(App::Container&)> inject;
    };
    struct Resolver {
        std::type_index type = std::type_index(typeid(void));
        std::function<void(App::Container&, Resolved&)> resolve;
    };

    static Async::Task<> Sequence(GameBootstrap* self, App::Application* app);
    void BindServices();
    void ResolveObjects();
    void DoAwake();

    App::Application* _core = nullptr;
    std::vector<Resolver> _resolvers;
    std::vector<std::shared_ptr<IController>> _objects;
    std::vector<std::function<void(App::Container&)>> _injectors;
    int _started = 0;
};

}  // namespace Game::Boot

#pragma once
// GameStartup: what the host does in place of the engine's first scene and the phone's device: it hands
// the game its settings and stores, registers the scene "Game" (main camera, UI camera, loading cover,
// game manager) and places the boot, which starts the game from the next frame on.

#include <functional>
#include <memory>
#include <string>

#include "framework/extra/Settings.h"
#include "platform/core/Status.h"
#include "services/vexa/VexaSettings.h"

namespace App {
class Container;
}
namespace Io {
class HttpClient;
class Preferences;
}  // namespace Io

namespace Host {

class GameStartup {
public:
    struct Settings {
        Norvik::Extra::Settings framework;
        VexaNS::VexaSettings vexa;
        // Told of the application's container as soon as it is made, before any service runs.
        std::function<void(App::Container&)> onServices;
    };

    explicit GameStartup(Settings settings);
    // Unbinds what Start bound; the preferences are written by their store when its last user lets go.
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // Needs a live main loop and scene manager, and the app's folders set. FailedPrecondition when the
    // game cannot be started at all.
    [[nodiscard]] Core::Status Start();

    // The HTTP client the game's services share (the clock sync); null before Start.
    Io::HttpClient* Http() const { return http_.get(); }

private:
    Settings settings_;
    std::shared_ptr<Io::Preferences> preferences_;
    std::shared_ptr<Io::HttpClient> http_;
};

}  // namespace Host

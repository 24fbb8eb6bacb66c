#pragma once
// The application framework's own providers that the boot registers before the game's services: the
// localisation service and the UI page kit (the virtual file system's is App::VirtualFileSystemProvider).

#include <string>

#include "platform/app/ServiceProvider.h"

namespace Game::Boot {

// The localisation service. The game's fixed texts are not translated (GameEx.ToLan returns its
// argument), so it binds nothing; it keeps its place in the providers' order.
class LocalizationProvider final : public App::ServiceProvider {
public:
    std::string Name() const override { return "Localization"; }
};

// The UI page kit over the virtual file system, routed by the container's PatternRouter (bound by the
// boot before the providers register). Registers the UI component types.
class UIKitProvider final : public App::ServiceProvider {
public:
    std::string Name() const override { return "UIKit"; }
    void Register(App::Container& services) override;
};

}  // namespace Game::Boot

/*
 * Supplies the page kit with what it needs from the container at the time it is made.
 * UIKitProvider only registers the component types and binds BootPageKit as the singleton behind
 * UI::PageKit; the kit's constructor then fetches its file system and router.
 */
#include "game/boot/FrameworkProviders.h"

#include <memory>

#include "framework/ui/PatternRouter.h"
#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/ui/PageKit.h"
#include "platform/ui/Registration.h"

namespace Game::Boot {

namespace {

// The kit keeps a reference to its file system: the holder base keeps that file system alive first.
struct FileSystemHolder {
    explicit FileSystemHolder(std::shared_ptr<App::VirtualFileSystem> files) : files_(std::move(files)) {}
    std::shared_ptr<App::VirtualFileSystem> files_;
};

// Bases are built in the order listed and destroyed in reverse, so FileSystemHolder must stay
// first: PageKit's initialiser already dereferences files_.
class BootPageKit final : private FileSystemHolder, public UI::PageKit {
public:
    explicit BootPageKit(App::Container& services)
        : FileSystemHolder(FileSystemOf(services)), UI::PageKit(*files_) {
        if (services.Has<Norvik::Extra::UI::PatternRouter>()) {
            SetRouter(services.Resolve<Norvik::Extra::UI::PatternRouter>()->AsRouter());
        }
    }

private:
    static std::shared_ptr<App::VirtualFileSystem> FileSystemOf(App::Container& services) {
        auto files =
            services.Has<App::VirtualFileSystem>() ? services.Resolve<App::VirtualFileSystem>() : nullptr;
        // The result must not be null, so a service that resolves to null gets the same fresh file
        // system as an unbound one.
        return files ? files : std::make_shared<App::VirtualFileSystem>();
    }
};

}  // namespace

void UIKitProvider::Register(App::Container& services) {
    UI::RegisterComponentTypes();
    services.Singleton<UI::PageKit, BootPageKit>();
}

}  // namespace Game::Boot

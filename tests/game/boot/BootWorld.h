#pragma once
// A device for the start-up: a virtual-clock loop and scene, the scene "Game" with its cameras, cover and
// game manager, fresh data folders, the scripted native component, and the redeem SDK pointed at the
// in-process redeem-server of the fixture.

#include <filesystem>
#include <memory>
#include <string>

#include "game/boot/Boot.h"
#include "platform/core/Log.h"
#include "platform/io/Preferences.h"
#include "platform/loop/MainLoop.h"
#include "platform/native/ReviewManager.h"
#include "platform/native/ScriptedNativeComponent.h"
#include "platform/scene/SceneManager.h"

namespace BootTest {

class BootWorld {
public:
    // Points the app paths, the native bridge and the redeem SDK at folder and the server; the
    // destructor puts them back.
    BootWorld(const std::filesystem::path& folder, const std::string& serverBaseUrl, const std::string& key);
    ~BootWorld();

    // Puts the boot component in the first scene; it starts at the next frame.
    Game::Boot::Boot& CreateBoot();

    Core::LogCapture log;
    std::shared_ptr<Io::Preferences> preferences;
    Loop::MainLoop loop{Loop::ClockMode::Virtual};
    Scene::SceneManager scene{loop};
    std::shared_ptr<Native::ScriptedReviewManager> review = std::make_shared<Native::ScriptedReviewManager>();
    std::shared_ptr<Native::ScriptedNativeComponent> native =
        std::make_shared<Native::ScriptedNativeComponent>();

private:
    std::filesystem::path folder_;
    std::filesystem::path oldPersistent_;
    std::filesystem::path oldData_;
    std::filesystem::path oldAssets_;
};

}  // namespace BootTest

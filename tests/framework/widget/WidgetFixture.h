/*
 * Gives each test a scene of its own and one way to fill it: Make parses JSON, instantiates it and
 * returns the live object. The test then moves time on through the loop and reads components or
 * the recorded sounds. The component types must be registered before the first Make, which the
 * constructor sees to.
 */
#pragma once
// Shared by the widget tests: a virtual-clock loop and scene, the widget types registered, and an audio
// service that records what it is asked to play, bound in a container the framework reaches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/IAudio.h"
#include "framework/extra/Services.h"
#include "framework/widget/WidgetTypes.h"
#include "platform/app/Container.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/Registration.h"

// Only the two sound calls leave a record. Music, volume and stop calls do nothing, and the
// coroutines finish without waiting, so code that awaits them goes straight on.
class RecordingAudio : public Norvik::Extra::Audio::IAudio {
public:
    std::vector<std::string> played;  // "name.suffix@delay"

    Async::Task<> PreLoad(std::vector<std::string>) override { co_return; }
    Async::Task<> PreLoad(std::string, std::vector<std::string>) override { co_return; }
    void SetLoadBasePath(const std::string&) override {}
    // A call with "click", 50 and "ogg" is recorded as "click.ogg@50".
    void SimplePlaySound(const std::string& name, int32_t delay, const std::string& suffix) override {
        played.push_back(name + "." + suffix + "@" + std::to_string(delay));
    }
    // The path is recorded as given, with no suffix added.
    void PlaySound(const std::string& path, int32_t delay) override {
        played.push_back(path + "@" + std::to_string(delay));
    }
    void StopSound(const std::string&) override {}
    void StopAllSound() override {}
    Async::Task<> SetMusicVolume(std::string, float, float) override { co_return; }
    void SimplePlayMusic(const std::string&, float, const std::string&) override {}
    void PlayMusic(const std::string&, float) override {}
    void PauseMusic() override {}
    bool TryUnpauseMusic() override { return false; }
    void SimpleOverlyingMusic(const std::string&, float, float, float) override {}
    void OverlyingMusic(const std::string&, float, float, float) override {}
    void SimpleStopOverlyingMusic(const std::string&, float, float) override {}
    void StopOverlyingMusic(const std::string&, float, float) override {}
};

class WidgetFixture : public ::testing::Test {
protected:
    WidgetFixture() {
        UI::RegisterComponentTypes();
        Game::RegisterWidgetTypes();
        // The container shares this object with the fixture, so a test can read audio->played
        // after a widget has made a sound.
        services.Instance<Norvik::Extra::Audio::IAudio>(audio);
        Norvik::Extra::Services::Use(&services);
    }
    // The framework holds a plain pointer to the services member. It is cleared here because the
    // body of a destructor runs before the members are destroyed.
    ~WidgetFixture() override { Norvik::Extra::Services::Use(nullptr); }

    // An instance of a template given as JSON text (fails the test when it does not instantiate).
    Scene::GameObject& Make(const std::string& json) {
        auto parsed = Scene::Template::Parse(json, "test");
        EXPECT_TRUE(parsed.ok()) << parsed.status().message();
        templates.push_back(parsed.value_or(nullptr));
        Scene::GameObject* made = parsed.ok() ? Scene::Instantiate(**parsed) : nullptr;
        EXPECT_NE(made, nullptr);
        return made != nullptr ? *made : Scene::GameObject::Create("missing");
    }

    Loop::MainLoop loop;
    // The scene is built on the loop, so it must be declared after it; it is then also destroyed
    // first.
    Scene::SceneManager scene{loop};
    App::Container services;
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    // Holds every parsed template until the test ends; a failed parse adds a null entry.
    std::vector<std::shared_ptr<const Scene::Template>> templates;
};

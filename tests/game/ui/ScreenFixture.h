#pragma once
// Shared by the screen tests: a virtual-clock loop and scene, the page kit over the repository's screen
// templates (pages routed under "Assets/Asset/Prefabs/UI"), a started UIManager as IUI, the event bus
// with IEvent over it, and fakes for the services the screens take. The board lock is a fake ITouch that
// a stand-in of the game manager's rule drives from "EventModelUI".
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/audio/IAudio.h"
#include "framework/data/IExtraData.h"
#include "framework/event/EventManager.h"
#include "framework/extra/Services.h"
#include "framework/ui/PatternRouter.h"
#include "framework/ui/UIManager.h"
#include "game/event/EventModelUI.h"
#include "game/interfaces/ITouch.h"
#include "game/ui/UITypes.h"
#include "platform/app/Container.h"
#include "platform/app/EventBus.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/PageKit.h"
#include "platform/ui/PointerDispatcher.h"

namespace UiTest {

class FakeExtraData : public Norvik::Extra::Data::IExtraData {
public:
    bool sound = true, music = true, vibration = true;
    std::vector<std::string> calls;

    bool CanSound() const override { return sound; }
    bool CanMusic() const override { return music; }
    bool CanVibration() const override { return vibration; }
    bool FirstPlay() const override { return false; }
    int64_t FirstTimeStamp() const override { return 0; }
    int64_t LastTimeStamp() const override { return 0; }
    int32_t ActiveDay() const override { return 0; }
    int32_t OnlineTime() const override { return 0; }
    void RecordTime(int64_t) override {}
    void SetSound(bool on) override { sound = on; }
    void SetMusic(bool on) override { music = on; }
    void SetVibration(bool on) override { vibration = on; }
    void SwitchSound() override {
        calls.push_back("SwitchSound");
        sound = !sound;
    }
    void SwitchMusic() override {
        calls.push_back("SwitchMusic");
        music = !music;
    }
    void SwitchVibration() override {
        calls.push_back("SwitchVibration");
        vibration = !vibration;
    }
};

// Music as the audio service keeps it: a track that plays, is paused, or none at all.
class FakeAudio : public Norvik::Extra::Audio::IAudio {
public:
    enum class Music { None, Playing, Paused };
    Music state = Music::None;
    std::vector<std::string> calls;

    Async::Task<> PreLoad(std::vector<std::string>) override { co_return; }
    Async::Task<> PreLoad(std::string, std::vector<std::string>) override { co_return; }
    void SetLoadBasePath(const std::string&) override {}
    void SimplePlaySound(const std::string& name, int32_t, const std::string&) override {
        calls.push_back("sound " + name);
    }
    void PlaySound(const std::string&, int32_t) override {}
    void StopSound(const std::string&) override {}
    void StopAllSound() override {}
    Async::Task<> SetMusicVolume(std::string, float, float) override { co_return; }
    void SimplePlayMusic(const std::string& name, float volume, const std::string& suffix) override {
        calls.push_back("play " + name + "." + suffix + " " + std::to_string(static_cast<int>(volume)));
        state = Music::Playing;
    }
    void PlayMusic(const std::string&, float) override { state = Music::Playing; }
    void PauseMusic() override {
        calls.push_back("pause");
        if (state == Music::Playing) {
            state = Music::Paused;
        }
    }
    bool TryUnpauseMusic() override {
        calls.push_back("unpause");
        if (state == Music::None) {
            return false;
        }
        state = Music::Playing;
        return true;
    }
    void SimpleOverlyingMusic(const std::string&, float, float, float) override {}
    void OverlyingMusic(const std::string&, float, float, float) override {}
    void SimpleStopOverlyingMusic(const std::string&, float, float) override {}
    void StopOverlyingMusic(const std::string&, float, float) override {}
};

class FakeTouch : public Game::Controller::ITouch {
public:
    std::set<Game::Controller::LockReason> reasons;
    bool IsLock() const override { return !reasons.empty(); }
    void Lock() override { Lock(Game::Controller::LockReason::Move); }
    void Unlock() override { Unlock(Game::Controller::LockReason::Move); }
    void Lock(Game::Controller::LockReason reason) override { reasons.insert(reason); }
    void Unlock(Game::Controller::LockReason reason) override { reasons.erase(reason); }
    bool IsMoving() const override { return reasons.count(Game::Controller::LockReason::Move) != 0; }
    void Dispose() override {}
};

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        Game::RegisterUITypes();
        kit.SetRouter(Norvik::Extra::UI::PatternRouter("Assets/Asset/Prefabs/UI").AsRouter());
        services.Instance<App::EventBus>(bus);
        services.Instance<Norvik::Extra::Event::IEvent>(events);
        services.Instance<Norvik::Extra::UI::IUI>(ui);
        services.Instance<Norvik::Extra::Data::IExtraData>(extraData);
        services.Instance<Norvik::Extra::Audio::IAudio>(audio);
        Norvik::Extra::Services::Use(&services);
        ui->SetKit(&kit);
        EXPECT_TRUE(Async::Start(ui->Start()).IsDone());

        // The game manager's rule: a modal count above 0 locks the board, 0 or less unlocks it; the HUD
        // is ignored.
        modelSub =
            Core::Subscription(bus->Register("EventModelUI", "default", [this](const std::any& payload) {
                const auto* e = std::any_cast<Game::Events::EventModelUI>(&payload);
                if (e == nullptr) {
                    return;
                }
                modelEvents.push_back(*e);
                if (e->UIName == "GameUI") {
                    return;
                }
                if (e->ModelUICount <= 0) {
                    touch.Unlock(Game::Controller::LockReason::Modal);
                } else {
                    touch.Lock(Game::Controller::LockReason::Modal);
                }
            }));
    }
    ~ScreenFixture() override {
        // Open screens hold the page service that holds them: close them so nothing outlives the test.
        for (int id : ui->PageIds()) {
            ui->CloseUI(id, {});
        }
        loop.RunFrame();
        Norvik::Extra::Services::Use(nullptr);
    }

    // Opens a screen by T and waits until it has started.
    template <class T>
    std::shared_ptr<T> Open() {
        ui->OpenUI<T>();
        loop.RunFrames(2);
        return ui->GetUI<T>();
    }
    // Clicks the centre of the object at that scene path through the pointer dispatcher; the object hit.
    Scene::GameObject* Click(const std::string& path) {
        Scene::GameObject* hit = ::UI::PointerDispatcher::Current()->ClickObject(path);
        loop.RunFrames(2);
        return hit;
    }
    // Swipes sideways from the centre of the object at that scene path: the pointer goes past the drag
    // threshold first, where the drag begins, then dx further, where it is released (a frame a step).
    void Swipe(const std::string& path, float dx) {
        Scene::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        ::UI::PointerDispatcher* pointer = ::UI::PointerDispatcher::Current();
        const Core::Vector2 from = ::UI::PointerDispatcher::ScreenCentre(*object);
        const float lead =
            dx < 0 ? -::UI::PointerDispatcher::kDragThreshold : ::UI::PointerDispatcher::kDragThreshold;
        pointer->Press(from);
        loop.RunFrame();
        pointer->Move({from.x + lead, from.y});
        loop.RunFrame();
        pointer->Move({from.x + lead + dx, from.y});
        pointer->Release({from.x + lead + dx, from.y});
        loop.RunFrame();
    }
    Scene::GameObject* Find(const std::string& path) { return Scene::GameObject::Find(path); }

    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    App::VirtualFileSystem files;
    ::UI::PageKit kit{files};
    App::Container services;
    std::shared_ptr<App::EventBus> bus = std::make_shared<App::EventBus>();
    std::shared_ptr<Norvik::Extra::Event::EventManager> events =
        std::make_shared<Norvik::Extra::Event::EventManager>(bus);
    std::shared_ptr<Norvik::Extra::UI::UIManager> ui = std::make_shared<Norvik::Extra::UI::UIManager>();
    std::shared_ptr<FakeExtraData> extraData = std::make_shared<FakeExtraData>();
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
    FakeTouch touch;
    std::vector<Game::Events::EventModelUI> modelEvents;
    Core::Subscription modelSub;
};

}  // namespace UiTest

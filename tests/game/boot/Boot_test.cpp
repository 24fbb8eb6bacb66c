#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "BootWorld.h"
#include "cashout/vexa/VexaManager.h"
#include "features/redpoint/RedPointController.h"
#include "features/rewardanim/RewardAnimManager.h"
#include "features/task/TaskController.h"
#include "game/boot/GameBootstrap.h"
#include "game/config/ConfigController.h"
#include "game/effect/EffectController.h"
#include "game/event/EventModelUI.h"
#include "game/event/ETask.h"
#include "game/stage/StageController.h"
#include "game/view/AtlasController.h"
#include "game/view/CameraController.h"
#include "minigames/lotto/LottoController.h"
#include "platform/app/EventSpy.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Input.h"
#include "server/ServerHarness.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class BootTest : public ServerTest::ServerHarness {
protected:
    void SetUp() override {
        ServerHarness::SetUp();
        world_ = std::make_unique<World>(dir_ / "device", "http://127.0.0.1:" + std::to_string(port_),
                                         ServerTest::kKey);
    }
    void TearDown() override {
        world_.reset();
        ServerHarness::TearDown();
    }

    bool Logged(Core::LogLevel level, std::string_view text) const {
        return world_->log.Contains(level, text);
    }

    // Boots and runs until "GameStart" (or a failure); the spy watches the core's bus from the first frame.
    Game::Boot::Boot& BootGame();

    std::unique_ptr<App::EventSpy> spy_;

    using World = ::BootTest::BootWorld;
    std::unique_ptr<World> world_;
};

// The start-up ends once the bootstrap's sequence failed, or the game manager raised "GameStart".
bool Ended(const App::EventSpy& spy, const Core::LogCapture& log) {
    return spy.Count("GameStart") > 0 || log.Contains(Core::LogLevel::Exception, "") ||
           log.Contains(Core::LogLevel::Error, "GameManager");
}

Game::Boot::Boot& BootTest::BootGame() {
    Game::Boot::Boot& boot = world_->CreateBoot();
    world_->loop.RunFrame();
    EXPECT_TRUE(boot.core());
    spy_ = std::make_unique<App::EventSpy>(boot.core()->Events());
    world_->loop.RunUntil([&] { return Ended(*spy_, world_->log); }, 60000);
    return boot;
}

TEST_F(BootTest, StartsProvidersAndControllersInOrder) {
    Game::Boot::Boot& boot = BootGame();
    const App::EventSpy& spy = *spy_;

    // The thirteen providers, in registration order.
    std::vector<std::string> providers;
    for (const auto& p : boot.core()->Providers()) {
        providers.push_back(p->Name());
    }
    EXPECT_THAT(providers, ElementsAre("VirtualFileSystem", "Localization", "UIKit", "Norvik.PersistManager",
                                       "Norvik.AudioManager", "Norvik.VibrationManager", "Norvik.NTPManager",
                                       "Norvik.PoolManager", "Norvik.ExtraDataManager", "Norvik.UIManager",
                                       "Norvik.EventManager", "Norvik.ADManager", "Norvik.FXManager"));
    EXPECT_TRUE(Logged(Core::LogLevel::Info, "GameBootstrap->OnInit"));
    EXPECT_TRUE(Norvik::Extra::Utils::ExtraTime::IsSynced());

    // The 28 bound types in bind order, interfaces and abstract handler classes alike.
    std::vector<std::string> bound;
    for (const auto& entry : Game::Boot::GameBootstrap::BindTypes()) {
        bound.push_back(entry.name);
    }
    EXPECT_THAT(bound,
                ElementsAreArray(std::vector<std::string>{
                    "IConfig",        "IAtlas",        "ILevel",        "ITask",          "ILotto",
                    "ICamera",        "ILine",         "INode",         "ITouch",         "IResolution",
                    "IEffect",        "IStage",        "TouchHandler",  "ConnectHandler", "MergeHandler",
                    "FallHandler",    "BoomHandler",   "HitHandler",    "VEXAHandler",    "PostHandler",
                    "ShuffleHandler", "FilterHandler", "DoubleHandler", "CrashHandler",   "ICommand",
                    "IVexa",          "IRedPoint",     "IRewardAnim"}));

    // The controllers in wake-up and start order.
    const auto& objects = boot.bootstrap()->Objects();
    std::vector<std::string> controllers;
    for (const auto& c : objects) {
        controllers.push_back(typeid(*c).name());
    }
    EXPECT_THAT(controllers,
                ElementsAreArray(std::vector<std::string>{
                    typeid(Game::ConfigController).name(), typeid(Game::AtlasController).name(),
                    typeid(Game::TaskController).name(), typeid(Game::LottoController).name(),
                    typeid(Game::CameraController).name(), typeid(Game::EffectController).name(),
                    typeid(Game::Stage::StageController).name(), typeid(Game::VexaManager).name(),
                    typeid(Game::RedPointController).name(), typeid(Game::RewardAnimManager).name()}));
    EXPECT_FALSE(Scene::Input::multiTouchEnabled());
    EXPECT_EQ(world_->loop.TargetFrameRate(), 60);
    EXPECT_EQ(world_->scene.activeSceneName(), "Game");

    // The task controller started after the tables loaded (its day check raised ETask) and is the one
    // test hook the redeem controller found.
    EXPECT_GE(spy.Count(Game::ETask::EventName), 1);
    auto vexa = std::dynamic_pointer_cast<Game::VexaManager>(objects.at(7));
    ASSERT_TRUE(vexa);
    ASSERT_EQ(vexa->Tests().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Game::TaskController>(vexa->Tests()[0]), objects.at(2));

    for (const auto& line : world_->log.Lines()) {
        if (line.level == Core::LogLevel::Error || line.level == Core::LogLevel::Exception) {
            ADD_FAILURE() << line.text;
        }
    }
    EXPECT_EQ(boot.bootstrap()->StartedCount(), 10);
    EXPECT_EQ(spy.Count("GameStart"), 1);

    // A second run of the core returns at once and starts nothing again.
    auto again = Async::Start(boot.core()->Run());
    EXPECT_TRUE(again.IsDone());
}

TEST_F(BootTest, GameManagerLocksTheBoardUnderModalScreensAndLiftsTheCover) {
    Game::Boot::Boot& boot = BootGame();
    ASSERT_EQ(spy_->Count("GameStart"), 1);
    auto stage = boot.core()->Services().Resolve<Game::Stage::IStage>();
    ASSERT_TRUE(stage);
    ASSERT_FALSE(stage->IsLock());

    struct Case {
        const char* uiName;
        int count;
        bool locked;  // the board's lock afterwards
    };
    constexpr Case kCases[] = {
        {"GameUI", 3, false},                                     // the HUD neither locks nor unlocks
        {"UIVexaCollectPP", 1, true},                             // a modal screen opened
        {"GameUI", 0, true},                                      // still ignored
        {"UIVexaCollectPP", 0, false},                            // the last one closed
        {"SettingUI", 2, true},        {"SettingUI", -1, false},  // a negative count unlocks too
    };
    for (const Case& c : kCases) {
        Game::Events::EventModelUI model;
        model.ModelUICount = c.count;
        model.UIName = c.uiName;
        boot.core()->Events().Call(model);
        EXPECT_EQ(stage->IsLock(), c.locked) << c.uiName << " " << c.count;
    }
    // A payload of another type is ignored.
    boot.core()->Events().Call("EventModelUI", "default", std::any(7));
    EXPECT_FALSE(stage->IsLock());

    // The cover fades out in one second.
    Scene::GameObject* loading = Scene::GameObject::Find("Loading");
    ASSERT_NE(loading, nullptr);
    world_->loop.Advance(1100);
    EXPECT_FLOAT_EQ(loading->GetComponent<Scene::CanvasGroup>()->alpha(), 0);
}

TEST_F(BootTest, RedeemControllerEndsTheWaitOfACashEventThatOpensNoPanel) {
    Game::Boot::Boot& boot = BootGame();
    ASSERT_EQ(spy_->Count("GameStart"), 1);
    auto vexa = std::dynamic_pointer_cast<Game::VexaManager>(boot.core()->Services().Resolve<Game::IVexa>());
    ASSERT_TRUE(vexa);

    // No pop rule of that name: no panel will report, so nothing is left waiting.
    auto wait = Async::Start(vexa->SendEventSync("PayPal", "NoSuchEventPP"));
    EXPECT_TRUE(Logged(Core::LogLevel::Info, "send currency : PayPal, eventName : NoSuchEventPP"));
    EXPECT_TRUE(wait.IsDone());

    // The debug next day reaches the task controller, which raises ETask twice.
    spy_->Clear();
    vexa->NextDay();
    EXPECT_EQ(spy_->Count(Game::ETask::EventName), 2);
    EXPECT_EQ(world_->preferences->GetString("test_time_delta", ""), "86400");
}

TEST(BootStartFailed, WritesTheProviderNameAndTheErrorText) {
    class Failing final : public App::ServiceProvider {
    public:
        std::string Name() const override { return "Norvik.AudioManager"; }
    };
    Core::LogCapture log;
    Game::Boot::Boot::OnStartFailed(Failing{}, App::StartError{"AudioManager Error On Start", 406});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Core::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Norvik.AudioManager --> AudioManager Error On Start");
}

}  // namespace

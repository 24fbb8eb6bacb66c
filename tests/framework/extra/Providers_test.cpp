// The framework providers in an application: names, bindings and start results.
#include <gtest/gtest.h>

#include "ServicesTest.h"
#include "framework/data/ExtraDataManager.h"
#include "framework/event/EventManager.h"
#include "framework/extra/Settings.h"
#include "framework/persist/PersistManager.h"
#include "framework/persist/PersistProvider.h"
#include "framework/pool/PoolManager.h"
#include "framework/time/NTPManager.h"
#include "framework/vibration/VibrationManager.h"
#include "platform/app/Application.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"

namespace {

using namespace Norvik::Extra;

// Each test gets a new application, so bindings and start results do not carry over from one test
// to the next.
class Providers : public FrameworkTest::ServicesTest {
protected:
    // Registers the providers, runs the application to the end of its start and returns one line
    // for each failed start. The application stays up afterwards, so a test can look into its
    // services.
    std::vector<std::string> Run(bool withFileSystem) {
        if (withFileSystem) {
            app_.Register(std::make_shared<App::VirtualFileSystemProvider>());
        }
        app_.Register(std::make_shared<Persist::PersistProvider>());
        app_.Register(std::make_shared<Vibration::VibrationProvider>());
        app_.Register(std::make_shared<NTP::NTPProvider>());
        app_.Register(std::make_shared<Pool::PoolProvider>());
        app_.Register(std::make_shared<Data::ExtraDataProvider>());  // no audio service bound: fails
        app_.Register(std::make_shared<Event::EventProvider>());
        std::vector<std::string> failures;
        // Has to be set before the run begins. It writes to a local of this method, so the starts
        // must be over before the method returns.
        app_.SetStartFailedHandler([&](const App::ServiceProvider& p, const App::StartError& e) {
            failures.push_back(p.Name() + " --> " + e.message + " " + std::to_string(e.code));
        });
        Core::LogCapture log;
        Async::Task<> run = Async::Start(app_.Run());
        // The start needs the loop to turn. The limit makes a start that hangs fail the check
        // below instead of blocking the test.
        loop_.RunUntil([&] { return run.IsDone(); }, 1000);
        EXPECT_TRUE(run.IsDone());
        return failures;
    }
    App::Application app_;
};

TEST_F(Providers, StartResultsFollowTheTable) {
    EXPECT_EQ(Run(true),
              std::vector<std::string>{"Norvik.ExtraDataManager --> ExtraDataManager Error On Start 406"});
    App::Container& c = app_.Services();
    // Both interfaces have to lead to one object. The cast goes across from one interface to the
    // other, and the pointers would differ if each binding had built its own.
    EXPECT_EQ(c.Resolve<Persist::IPersistInternal>().get(),
              dynamic_cast<Persist::IPersistInternal*>(c.Resolve<Persist::IPersist>().get()));
    EXPECT_TRUE(c.Resolve<Pool::IPool>());
    // Nothing was preloaded for this pool type, so Rent gives null.
    EXPECT_EQ((c.Resolve<Pool::IPool>()->Rent<Pool::BasePool<Scene::Component>, Scene::Component>()),
              nullptr);
    EXPECT_TRUE(c.Resolve<Event::IEvent>());
    std::vector<std::string> names;
    // Providers keep the order of registration, and the one that failed to start is still listed.
    for (const auto& p : app_.Providers()) {
        names.push_back(p->Name());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"VirtualFileSystem", "Norvik.PersistManager",
                                        "Norvik.VibrationManager", "Norvik.NTPManager", "Norvik.PoolManager",
                                        "Norvik.ExtraDataManager", "Norvik.EventManager"}));
    app_.Quit();
}

TEST_F(Providers, APoolServiceWithoutAFileSystemFailsItsCompletion) {
    // A failed start does not end the run: after the pool service fails, the later providers are
    // still started, and the failures arrive in the order of registration.
    EXPECT_EQ(Run(false),
              (std::vector<std::string>{"Norvik.PoolManager --> PoolManager Error On Start 406",
                                        "Norvik.ExtraDataManager --> ExtraDataManager Error On Start 406"}));
}

TEST_F(Providers, APoolPreloadsUnderItsHolderThenRentsReturnsAndDisposes) {
    // The pool keeps its instances under a scene object, so a scene has to exist before anything
    // is preloaded.
    Scene::SceneManager scene{loop_};
    Run(true);
    App::Container& c = app_.Services();
    const std::filesystem::path assets = folder_.Path() / "assets";
    std::filesystem::create_directories(assets);
    // The prefab carries a SpriteRenderer because that is the component type the pool hands out.
    ASSERT_TRUE(Io::Files::WriteAtomic(assets / "Dot.prefab",
                                       R"({"name": "Dot", "components": [{"type": "SpriteRenderer"}]})")
                    .ok());
    // PreLoad names the prefab relative to this folder, so the root is set first.
    c.Resolve<App::VirtualFileSystem>()->SetAssetRoot(assets);
    auto pools = c.Resolve<Pool::IPool>();
    using DotPool = Pool::BasePool<Scene::SpriteRenderer>;

    Async::Task<> preload = Async::Start(pools->PreLoad<DotPool, Scene::SpriteRenderer>("Dot.prefab", 3, 2));
    loop_.RunUntil([&] { return preload.IsDone(); }, 1000);
    ASSERT_TRUE(preload.IsDone());
    preload.Result();
    std::shared_ptr<DotPool> pool;
    ASSERT_TRUE((pools->TryGetPool<DotPool, Scene::SpriteRenderer>(pool)));
    // The holder is named after the component type, in brackets. The three preloaded instances are
    // its children and wait there inactive.
    Scene::GameObject* holder = Scene::GameObject::Find("[SpriteRenderer]");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(pool->Holder(), holder);
    ASSERT_EQ(holder->transform().childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(holder->transform().GetChild(i)->gameObject().activeSelf()) << i;
    }

    Scene::SpriteRenderer* dot = pools->Rent<DotPool, Scene::SpriteRenderer>();
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->gameObject().activeSelf());
    // Count covers only the instances waiting in the pool: renting one takes it from 3 to 2, and
    // returning it brings it back to 3.
    EXPECT_EQ(pool->Count(), 2);
    Scene::GameObject& user = Scene::GameObject::Create("User");
    // Moves the rented object to another parent, so the checks below show that Return puts it back
    // under the holder and switches it off.
    dot->gameObject().transform().SetParent(&user.transform(), false);
    pools->Return<DotPool, Scene::SpriteRenderer>(dot);
    EXPECT_EQ(dot->gameObject().transform().parent(), &holder->transform());
    EXPECT_FALSE(dot->gameObject().activeSelf());
    EXPECT_EQ(pool->Count(), 3);

    pools->Dispose<DotPool, Scene::SpriteRenderer>();
    // The holder is looked up only after one more frame, so the test does not require it to be
    // gone at the moment of Dispose.
    loop_.RunFrame();
    EXPECT_EQ(Scene::GameObject::Find("[SpriteRenderer]"), nullptr);
    // The test still owns the pool through its shared pointer. After Dispose that pool has no
    // holder, and renting through the service gives null.
    EXPECT_EQ(pool->Holder(), nullptr);
    Core::LogCapture log;
    EXPECT_EQ((pools->Rent<DotPool, Scene::SpriteRenderer>()), nullptr);
    app_.Quit();
}

TEST(SettingsFile, TheDevelopmentFileLoadsAndBadValuesAreNamed) {
    // These checks read the real development configuration, so changing the password length or the
    // number of time servers in that file means changing them too.
    Core::Result<Settings> loaded =
        Settings::Load(std::string(TILECHAIN_SOURCE_DIR) + "/config/tilechain.json");
    ASSERT_TRUE(loaded.ok()) << loaded.status().ToString();
    EXPECT_EQ(loaded->encodePassword.size(), 10u);
    EXPECT_TRUE(loaded->serverBaseUrl.starts_with("http://")) << "a base address";
    EXPECT_EQ(loaded->timeServers.size(), 2u);

    // In turn: a root that is not an object, a number for a text, a text for a list, a port above
    // 65535, and text that breaks off. Each error has to begin with the name passed to FromText.
    const char* bad[] = {"[]", "{\"serverBaseUrl\":5}", "{\"timeServers\":\"a\"}",
                         "{\"timeServerPort\":70000}", "{"};
    for (const char* text : bad) {
        Core::Result<Settings> r = Settings::FromText(text, "t.json");
        ASSERT_FALSE(r.ok()) << text;
        EXPECT_EQ(r.status().kind(), Core::StatusKind::InvalidArgument) << text;
        EXPECT_TRUE(r.status().message().starts_with("t.json")) << r.status().message();
    }
    // An unknown key is accepted, and a port that is not given becomes 123.
    EXPECT_EQ(Settings::FromText("{\"other\":1}").value().timeServerPort, 123);
}

}  // namespace

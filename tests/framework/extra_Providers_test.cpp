// The framework providers in an application: names, bindings and start results.
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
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

namespace {

using namespace Norvik::Extra;

// The application is a member, so the services and providers can still be examined after Run has
// returned.
class Providers : public FrameworkTest::ServicesTest {
protected:
    // Returns the failed starts as "name --> message code", in the order they were reported. An
    // empty result would mean that every provider started.
    std::vector<std::string> Run(bool withFileSystem) {
        // The file system goes in ahead of the others. Leaving it out makes the pool service fail
        // its start.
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
        // Installed before the run, because failures are reported while it is under way. The lines
        // go into a local, so this handler has work only until Run returns.
        app_.SetStartFailedHandler([&](const App::ServiceProvider& p, const App::StartError& e) {
            failures.push_back(p.Name() + " --> " + e.message + " " + std::to_string(e.code));
        });
        Core::LogCapture log;
        // The task is driven by turning the loop until it is done or the limit is reached; the
        // check after it tells the two apart.
        Async::Task<> run = Async::Start(app_.Run());
        loop_.RunUntil([&] { return run.IsDone(); }, 1000);
        EXPECT_TRUE(run.IsDone());
        return failures;
    }
    App::Application app_;
};

TEST_F(Providers, StartResultsFollowTheTable) {
    // Only the extra-data service fails. The event provider, registered after it, is still started
    // and resolves below.
    EXPECT_EQ(Run(true),
              std::vector<std::string>{"Norvik.ExtraDataManager --> ExtraDataManager Error On Start 406"});
    App::Container& c = app_.Services();
    // Compares addresses across the two interfaces: equal pointers mean a single persistence
    // object stands behind both bindings.
    EXPECT_EQ(c.Resolve<Persist::IPersistInternal>().get(),
              dynamic_cast<Persist::IPersistInternal*>(c.Resolve<Persist::IPersist>().get()));
    EXPECT_TRUE(c.Resolve<Pool::IPool>());
    // The pool service resolves, but no pool of this type has been filled, so there is nothing to
    // rent.
    EXPECT_EQ((c.Resolve<Pool::IPool>()->Rent<Pool::BasePool<Scene::Component>, Scene::Component>()),
              nullptr);
    EXPECT_TRUE(c.Resolve<Event::IEvent>());
    std::vector<std::string> names;
    for (const auto& p : app_.Providers()) {
        names.push_back(p->Name());
    }
    // The order is that of the Register calls in Run, with the failed provider included. Moving a
    // registration there changes this list.
    EXPECT_EQ(names,
              (std::vector<std::string>{"VirtualFileSystem", "Norvik.PersistManager",
                                        "Norvik.VibrationManager", "Norvik.NTPManager", "Norvik.PoolManager",
                                        "Norvik.ExtraDataManager", "Norvik.EventManager"}));
    app_.Quit();
}

TEST_F(Providers, APoolServiceWithoutAFileSystemFailsItsCompletion) {
    // Two independent failures in one run: the first does not keep the later providers from being
    // started.
    EXPECT_EQ(Run(false),
              (std::vector<std::string>{"Norvik.PoolManager --> PoolManager Error On Start 406",
                                        "Norvik.ExtraDataManager --> ExtraDataManager Error On Start 406"}));
}

TEST(SettingsFile, TheDevelopmentFileLoadsAndBadValuesAreNamed) {
    // The result converts to true on success and then holds the settings; on failure it holds an
    // error text. It is therefore tested before settings is used.
    SettingsLoadResult loaded = Settings::Load(std::string(TILECHAIN_SOURCE_DIR) + "/config/tilechain.json");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.settings->encodePassword.size(), 10u);
    EXPECT_TRUE(loaded.settings->serverBaseUrl.starts_with("http://")) << "a base address";
    EXPECT_EQ(loaded.settings->timeServers.size(), 2u);

    // Covers a wrong root type, wrong value types, a port beyond 65535 and incomplete text. The
    // error starts with the given file name, which tells the reader which file to correct.
    const char* bad[] = {"[]", "{\"serverBaseUrl\":5}", "{\"timeServers\":\"a\"}",
                         "{\"timeServerPort\":70000}", "{"};
    for (const char* text : bad) {
        SettingsLoadResult r = Settings::FromText(text, "t.json");
        EXPECT_FALSE(r) << text;
        EXPECT_TRUE(r.error.starts_with("t.json")) << r.error;
    }
    // Keys that are not known do not cause an error, and the port falls back to 123.
    EXPECT_EQ(Settings::FromText("{\"other\":1}").settings->timeServerPort, 123);
}

}  // namespace

/*
 * Gives each test its own copy of the process-wide state the SDK reads, and releases it
 * afterwards. SetUp points the persistent data path, the preferences store and the debug switch at
 * things the fixture owns, and TearDown unbinds them before their owners go. MakeHost builds the
 * host over the fixture's loop, so a test calls it before using the host. A derived fixture runs
 * the base SetUp first and the base TearDown last, because its own parts live in the temporary
 * folder and use these bindings.
 */
#pragma once
// A device for the redeem SDK's tests: a virtual main loop, a preferences store and a persistent data
// folder in a fresh temporary folder, the routine log switched on and captured, the time zone pinned
// to UTC, and a host object that talks to an HTTP double.

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "HttpDouble.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Http.h"
#include "platform/io/Preferences.h"
#include "platform/loop/MainLoop.h"
#include "services/vexa/IVexaHost.h"
#include "services/vexa/VexaBase.h"
#include "services/vexa/VexaStore.h"
#include "support/ScopedTimeZone.h"

namespace VexaTest {

class TestHost : public VexaNS::IVexaHost {
public:
    // http_ is declared before settings_, so it reads caFile while the parameter is still whole;
    // swapping the two members would hand the client a moved-from string.
    TestHost(Loop::MainLoop& loop, VexaNS::VexaSettings settings)
        : http_(loop, Io::HttpTrust{settings.caFile}), settings_(std::move(settings)) {}
    // The body runs before any member is destroyed, so work watching the token sees the
    // cancellation while the client and the task scope still exist.
    ~TestHost() override { life_.Cancel(); }

    Io::HttpClient& Http() override { return http_; }
    const VexaNS::VexaSettings& Settings() const override { return settings_; }
    Async::CancellationToken DestroyToken() const override { return life_.Token(); }
    Async::TaskScope& Tasks() override { return tasks_; }

private:
    Io::HttpClient http_;
    VexaNS::VexaSettings settings_;
    Async::LifetimeSource life_;
    // Must stay below life_, whose token it takes here.
    Async::TaskScope tasks_{life_.Token()};
};

using TestSupport::ScopedTimeZone;

class VexaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running side by side, and the counter separates
        // the tests of one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("vexa-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        oldPersistent_ = Io::AppPaths::persistentDataPath();
        Io::AppPaths::SetPersistentDataPath(dir_ / "persistent");
        prefs_ = std::make_unique<Io::Preferences>(PrefsFile());
        VexaNS::VexaStore::Bind(prefs_.get());
        VexaNS::VexaBase::BindDebugSwitch(&debug_);
    }

    void TearDown() override {
        // The host goes while the store and the switch are still bound; the store is then unbound
        // before the preferences it points to are freed.
        host_.reset();
        VexaNS::VexaBase::BindDebugSwitch(nullptr);
        VexaNS::VexaStore::Bind(nullptr);
        prefs_.reset();
        Io::AppPaths::SetPersistentDataPath(oldPersistent_);
        VexaNS::Testing::SetTransportTimeouts(0, 0);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path PrefsFile() const { return dir_ / "prefs" / "preferences.json"; }
    std::filesystem::path CacheFile() const { return dir_ / "persistent" / "vexa_config.dat"; }

    std::optional<std::string> ReadCache() const {
        Core::Result<std::string> r = Io::Files::Read(CacheFile());
        return r.ok() ? std::optional<std::string>(*r) : std::nullopt;
    }
    void WriteCache(const std::string& text) const {
        std::filesystem::create_directories(CacheFile().parent_path());
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(Io::Files::WriteAtomic(CacheFile(), text).ok());
    }

    // A host whose server is the double (or baseUrl).
    TestHost& MakeHost(const std::string& baseUrl) {
        // A second call destroys the earlier host, so references to it must not be kept.
        host_ = std::make_unique<TestHost>(loop_, VexaNS::VexaSettings{baseUrl, kKey, {}});
        return *host_;
    }

    // True when a captured line contains every part.
    bool Logged(std::string_view text) const {
        for (const Core::LogLine& line : log_.Lines()) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    ScopedTimeZone utc_{"UTC"};
    Core::LogCapture log_;
    Loop::MainLoop loop_{Loop::ClockMode::Virtual};
    std::filesystem::path dir_;
    std::filesystem::path oldPersistent_;
    std::unique_ptr<Io::Preferences> prefs_;
    std::unique_ptr<TestHost> host_;
    bool debug_ = true;
    static inline std::atomic<int> counter_{0};
};

}  // namespace VexaTest

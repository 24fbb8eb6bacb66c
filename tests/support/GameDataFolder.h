#pragma once
// A test's own app data folder and game clock: UTC time zone, a fresh persistent data folder (removed
// afterwards), the clock's preferences in it, and a device clock the test sets. Derive a fixture from it
// so the folder outlives the fixture's own members.

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "framework/time/ExtraTime.h"
#include "platform/io/Files.h"
#include "platform/io/Preferences.h"
#include "support/TempFolder.h"

namespace TestSupport {

class GameDataFolder {
public:
    GameDataFolder() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        oldPersistent_ = Io::AppPaths::persistentDataPath();
        Io::AppPaths::SetPersistentDataPath(dir());
        Norvik::Extra::Utils::ExtraTime::Reset();
        Norvik::Extra::Utils::ExtraTime::SetPreferences(
            std::make_shared<Io::Preferences>(dir() / "prefs.json"));
    }
    ~GameDataFolder() {
        Norvik::Extra::Utils::ExtraTime::Reset();
        Io::AppPaths::SetPersistentDataPath(oldPersistent_);
    }
    GameDataFolder(const GameDataFolder&) = delete;
    GameDataFolder& operator=(const GameDataFolder&) = delete;

    // The device clock and the synced server time both read utc (seconds).
    static void SetNow(int64_t utc) {
        Norvik::Extra::Utils::ExtraTime::SetDeviceClock([ms = utc * 1000] { return ms; });
        Norvik::Extra::Utils::ExtraTime::SyncNetworkTime(true, utc);
    }

    const std::filesystem::path& dir() const { return folder_.Path(); }

private:
    TempFolder folder_;
    std::filesystem::path oldPersistent_;
};

}  // namespace TestSupport

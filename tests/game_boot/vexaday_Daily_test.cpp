/*
 * Checks how the online seconds and the last offline time of a day reach the stored daily record.
 * The fixture sets a fixed clock, wires a real manager to real persistence, and the tests raise
 * focus, pause and quit events while advancing a virtual loop. Focus arms the store, and a pause
 * or quit that succeeds disarms it until the next focus. The results are mostly read back from the
 * files through a new entity store.
 */
#include <gtest/gtest.h>

#include "support/GameDataFolder.h"

#include <filesystem>
#include <memory>

#include "cashout/vexa/VexaManager.h"
#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "framework/time/ExtraTime.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Preferences.h"
#include "platform/loop/MainLoop.h"
#include "platform/rx/AppEvents.h"

namespace {

using Game::VexaDailyEntity;
using Norvik::Extra::Utils::ExtraTime;

constexpr int64_t kDay = 86400;
constexpr int64_t kDay0 = 1700006400;  // a UTC midnight

class VexaDayTest : public ::testing::Test, protected TestSupport::GameDataFolder {
protected:
    // The clock is set before the manager awakes, so it never sees the real date.
    VexaDayTest() {
        SetDay(0);
        persist_ = std::make_shared<Norvik::Extra::Persist::PersistManager>();
        services_.Instance<Norvik::Extra::Persist::IEntity>(
            std::make_shared<Norvik::Extra::Persist::EntityManager>(persist_));
        vexa_->Inject(services_);
        vexa_->Awake();
    }
    ~VexaDayTest() override { vexa_.reset(); }

    static void SetDay(int64_t day, int64_t secondsIntoDay = 3600) {
        SetNow(kDay0 + day * kDay + secondsIntoDay);
    }

    // The daily record as the next start of the app reads it from the files.
    std::shared_ptr<VexaDailyEntity> Stored() {
        // A new store has nothing cached, so a change that was made in memory but not saved shows
        // up as missing.
        Norvik::Extra::Persist::EntityManager fresh(persist_);
        return fresh.Get<VexaDailyEntity>();
    }

    Core::LogCapture log_;
    Loop::MainLoop loop_{Loop::ClockMode::Virtual};
    std::shared_ptr<Norvik::Extra::Persist::PersistManager> persist_;
    App::Container services_;
    std::unique_ptr<Game::VexaManager> vexa_ = std::make_unique<Game::VexaManager>();
};

TEST_F(VexaDayTest, PauseAndQuitStoreOncePerRearming) {
    Rx::AppEvents::RaiseFocus(true);
    loop_.Advance(5000);
    Rx::AppEvents::RaisePause(true);
    const int64_t firstOffline = Stored()->OfflineTime;
    EXPECT_EQ(firstOffline, ExtraTime::GetUTCTimeStamp());
    EXPECT_EQ(Stored()->OnlineTotalDuration, 5);

    // Not re-armed: neither a second pause nor the quit adds or moves anything.
    SetDay(0, 7200);
    loop_.Advance(3000);
    Rx::AppEvents::RaisePause(true);
    Rx::AppEvents::RaiseQuit();
    EXPECT_EQ(Stored()->OfflineTime, firstOffline);
    EXPECT_EQ(Stored()->OnlineTotalDuration, 5);
    EXPECT_EQ(vexa_->OnlineTotalDuration(), 5);

    Rx::AppEvents::RaiseFocus(true);
    // Only armed time counts: 5 + 2 = 7, without the 3 seconds that passed between the pause and
    // this focus.
    loop_.Advance(2000);
    Rx::AppEvents::RaiseQuit();
    EXPECT_EQ(Stored()->OfflineTime, ExtraTime::GetUTCTimeStamp());
    EXPECT_GT(Stored()->OfflineTime, firstOffline);
    EXPECT_EQ(Stored()->OnlineTotalDuration, 7);
}

// With no trusted time there is no valid offline stamp, so nothing may be written. The 4 seconds
// must survive in the manager, or the player would lose them.
TEST_F(VexaDayTest, UnsyncedClockSkipsTheStoreAndKeepsTheSeconds) {
    ExtraTime::SetIsSynced(false);
    Rx::AppEvents::RaiseFocus(true);
    loop_.Advance(4000);
    Rx::AppEvents::RaisePause(true);
    EXPECT_EQ(Stored()->OfflineTime, 0);
    EXPECT_EQ(Stored()->OnlineTotalDuration, 0);
    EXPECT_EQ(vexa_->OnlineTotalDuration(), 4);

    // Still armed: the first pause with a synced clock stores the kept seconds.
    ExtraTime::SetIsSynced(true);
    // No focus event comes in between, so this works only if the skipped pause did not disarm the
    // store.
    Rx::AppEvents::RaisePause(true);
    EXPECT_EQ(Stored()->OnlineTotalDuration, 4);
    EXPECT_EQ(Stored()->OfflineTime, ExtraTime::GetUTCTimeStamp());
}

TEST_F(VexaDayTest, FocusOnANewDayStartsANewTotal) {
    Rx::AppEvents::RaiseFocus(true);
    loop_.Advance(3000);
    Rx::AppEvents::RaisePause(true);
    ASSERT_EQ(Stored()->OnlineTotalDuration, 3);

    SetDay(1);
    // The reset must be in the file as soon as focus returns and not at the next pause. Otherwise
    // yesterday's 3 seconds would be read as today's.
    Rx::AppEvents::RaiseFocus(true);
    EXPECT_EQ(Stored()->OnlineTotalDuration, 0);
    EXPECT_EQ(vexa_->OnlineTotalDuration(), 0);
    loop_.Advance(2000);
    Rx::AppEvents::RaisePause(true);
    EXPECT_EQ(Stored()->OnlineTotalDuration, 2);

    // The clear is saved at once, with no pause or quit needed.
    vexa_->ClearOnlineDuration();
    EXPECT_EQ(Stored()->OnlineTotalDuration, 0);
}

}  // namespace

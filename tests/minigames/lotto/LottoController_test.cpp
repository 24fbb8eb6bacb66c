#include <gtest/gtest.h>

#include "support/GameDataFolder.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "game/config/ConfigController.h"
#include "minigames/lotto/LottoController.h"
#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Preferences.h"
#include "platform/loop/MainLoop.h"

namespace {

using Game::LottoController;
using Game::LottoEntity;

constexpr int64_t kDay0 = 1700006400;  // a UTC midnight

class LottoDrawsTest : public ::testing::Test, protected TestSupport::GameDataFolder {
protected:
    LottoDrawsTest() {
        config_ = std::make_shared<Game::ConfigController>(std::make_shared<App::VirtualFileSystem>());
        auto start = Async::Start(config_->Start());
        EXPECT_TRUE(start.IsDone());
        d_ = config_->Global()->DrawInterval();
        persist_ = std::make_shared<Norvik::Extra::Persist::PersistManager>();
    }
    // A controller as a new start of the app makes it: a fresh entity store over the same files.
    std::shared_ptr<LottoController> StartController() {
        services_ = std::make_unique<App::Container>();
        services_->Instance<Game::IConfig>(config_);
        services_->Instance<Norvik::Extra::Persist::IEntity>(
            std::make_shared<Norvik::Extra::Persist::EntityManager>(persist_));
        auto lotto = std::make_shared<LottoController>();
        lotto->Inject(*services_);
        lotto->Awake();
        auto start = Async::Start(lotto->Start());
        EXPECT_TRUE(start.IsDone());
        return lotto;
    }

    std::shared_ptr<LottoEntity> Stored() {
        Norvik::Extra::Persist::EntityManager fresh(persist_);
        return fresh.Get<LottoEntity>();
    }

    static void ExpectValidDraw(const Game::LottoRecord& record) {
        ASSERT_EQ(record.NormalBalls.size(), 5u);
        const std::set<int32_t> distinct(record.NormalBalls.begin(), record.NormalBalls.end());
        EXPECT_EQ(distinct.size(), 5u);
        for (int32_t ball : record.NormalBalls) {
            EXPECT_TRUE(ball >= 0 && ball < 60) << ball;
        }
        EXPECT_TRUE(record.ColorBall >= 0 && record.ColorBall < 30) << record.ColorBall;
    }

    Core::LogCapture log_;
    Loop::MainLoop loop_{Loop::ClockMode::Virtual};
    std::shared_ptr<Game::ConfigController> config_;
    std::shared_ptr<Norvik::Extra::Persist::PersistManager> persist_;
    std::unique_ptr<App::Container> services_;
    int64_t d_ = 0;
};

TEST_F(LottoDrawsTest, SlotGridStartsAtSixEveryDay) {
    ASSERT_GT(d_, 0);
    struct Case {
        int64_t secondsIntoDay;
        int64_t slot;  // seconds from the same midnight
    };
    const Case cases[] = {
        {21600, 21600},                                // 06:00 opens the grid
        {21600 + d_ - 1, 21600},                       // just before the next slot
        {21600 + d_, 21600 + d_},                      // on it
        {21599, 21600 - d_},                           // before 06:00: the slot before the grid
        {86399, 21600 + ((86399 - 21600) / d_) * d_},  // late evening: the last slot of the day
    };
    auto lotto = StartController();
    for (const Case& c : cases) {
        SetNow(kDay0 + c.secondsIntoDay);
        EXPECT_EQ(lotto->GetRecordTicks(), kDay0 + c.slot) << c.secondsIntoDay;
    }
}

TEST_F(LottoDrawsTest, StartDrawsTheMissedSlotsUpToTheKeptCount) {
    ASSERT_GT(d_, 0);
    const int64_t first = kDay0 + 86400 + 21600 + 5 * d_;  // well past 06:00 on day 1
    struct Case {
        int64_t slotsLater;  // slots between the previous start and this one
        size_t newDraws;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {40, 10}};
    for (const Case& c : cases) {
        // A new player for each case.
        Io::AppPaths::SetPersistentDataPath(dir() / ("case" + std::to_string(c.slotsLater)));
        persist_ = std::make_shared<Norvik::Extra::Persist::PersistManager>();
        SetNow(first);
        StartController()->Dispose();
        const auto before = Stored();
        ASSERT_EQ(before->LottoRecords.size(), 10u);

        SetNow(first + c.slotsLater * d_);
        StartController()->Dispose();
        const auto after = Stored();
        ASSERT_EQ(after->LottoRecords.size(), 10u) << c.slotsLater;
        EXPECT_EQ(after->LastDrawTicks, before->LastDrawTicks + c.slotsLater * d_);
        EXPECT_EQ(after->LottoRecords.back().LottoTicks, after->LastDrawTicks);
        for (size_t i = 0; i < after->LottoRecords.size(); ++i) {
            ExpectValidDraw(after->LottoRecords[i]);
            if (i > 0) {
                EXPECT_EQ(after->LottoRecords[i].LottoTicks - after->LottoRecords[i - 1].LottoTicks, d_);
            }
        }
        // The records that were already drawn are kept as they were.
        const size_t kept = 10 - c.newDraws;
        for (size_t i = 0; i < kept; ++i) {
            EXPECT_EQ(after->LottoRecords[i].NormalBalls, before->LottoRecords[i + c.newDraws].NormalBalls);
        }
    }
}

TEST_F(LottoDrawsTest, TickDrawsOnceANewSlotHasBegun) {
    ASSERT_GT(d_, 0);
    const int64_t slot = kDay0 + 21600 + d_;
    SetNow(slot + 10);
    auto lotto = StartController();
    ASSERT_EQ(Stored()->LastDrawTicks, slot);

    loop_.Advance(3000);  // same slot: nothing new
    EXPECT_EQ(Stored()->LastDrawTicks, slot);

    SetNow(slot + d_ + 1);
    loop_.Advance(1000);
    const auto stored = Stored();
    EXPECT_EQ(stored->LastDrawTicks, slot + d_);
    EXPECT_EQ(stored->LottoRecords.back().LottoTicks, slot + d_);
    loop_.Advance(3000);
    EXPECT_EQ(Stored()->LottoRecords.back().LottoTicks, slot + d_);
    EXPECT_EQ(Stored()->LottoRecords[8].LottoTicks, slot);
}

}  // namespace

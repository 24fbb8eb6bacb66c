/*
 * Tests a lottery that draws on a fixed grid of time slots, keeps the last ten draws, and
 * evaluates the player's lines against the newest one. The fixture builds a controller over real
 * persistence and editable copies of the committed tables, and starting it again over the same
 * files stands for a restart of the app. The tests set the clock, start the controller, dispose of
 * it, then read the saved record back. They cover the slot grid, the catch-up after an absence,
 * interrupted saves, payouts, the one-second tick, edits of the lines and the exact saved text.
 */
#include <gtest/gtest.h>

#include "support/GameDataFolder.h"
#include "support/RedPointRecorder.h"
#include "support/ScopedTimeZone.h"
#include "support/SourceTables.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "game/config/IConfig.h"
#include "game/interfaces/IRedPoint.h"
#include "minigames/lotto/LottoController.h"
#include "platform/app/Container.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/io/Files.h"
#include "platform/io/Preferences.h"
#include "platform/loop/MainLoop.h"

namespace {

using Game::LottoController;
using Game::LottoEntity;
using Game::LottoRecord;
using Game::UserLotto;

constexpr int64_t kDay0 = 1700006400;  // a UTC midnight
constexpr int64_t kHour = 3600;

using FakeRedPoint = TestSupport::RedPointRecorder;

class LottoController_ : public ::testing::Test, protected TestSupport::GameDataFolder {
protected:
    // The default interval is four hours, so the slots of a day are 02:00, 06:00, 10:00, 14:00,
    // 18:00 and 22:00.
    LottoController_() { UseConfig(14400); }
    // Both settings are global to the process. They are reset here and not just in the tests,
    // because a failed ASSERT leaves a test early and would pass them on to the next one.
    ~LottoController_() override {
        Game::GameConst::Rolling = false;
        Core::Randoms::SetRules(nullptr);
    }

    // Call this before StartController, which hands the current configuration to the new
    // container; a running controller does not get the new one. The payout rows replace their
    // table as a whole, while the global table changes in one field only.
    void UseConfig(int32_t drawInterval, std::optional<nlohmann::json> payouts = std::nullopt) {
        // The committed tables, with the draw interval and the payout rows a test chooses.
        config_ = std::make_shared<TestSupport::SourceTablesConfig>(
            TestSupport::SourceTables([&](const std::string& name, nlohmann::json& source) {
                if (name == cfg::Game::TbGlobalConfig::FileName) {
                    source["DrawInterval"] = drawInterval;
                }
                if (name == cfg::Game::TbLotto::FileName && payouts) {
                    source = *payouts;
                }
            }));
        // The interval is kept in 64 bits so that products with slot counts and sums with
        // timestamps cannot overflow.
        d_ = drawInterval;
        persist_ = std::make_shared<Norvik::Extra::Persist::PersistManager>();
    }
    // Every draw shuffles with the low bound: the same six numbers each time.
    static void FixDraws() { Core::Randoms::SetRules(std::make_shared<Core::ScriptedRandom>()); }

    // A controller as a new start of the app makes it: a fresh entity store over the same files.
    std::shared_ptr<LottoController> StartController() {
        // This replaces the container of the previous start, so tests that start again dispose of
        // the earlier controller first.
        services_ = std::make_unique<App::Container>();
        services_->Instance<Game::IConfig>(config_);
        services_->Instance<Game::IRedPoint>(redPoint_);
        services_->Instance<Norvik::Extra::Persist::IEntity>(
            std::make_shared<Norvik::Extra::Persist::EntityManager>(persist_));
        auto lotto = std::make_shared<LottoController>();
        lotto->Inject(*services_);
        lotto->Awake();
        // The start has to finish without a frame of the loop. Draws made by it are therefore
        // saved on return, and the tick acts only once a test advances the loop.
        auto start = Async::Start(lotto->Start());
        EXPECT_TRUE(start.IsDone());
        return lotto;
    }

    std::shared_ptr<LottoEntity> Stored() {
        // Reading through a new store shows what was saved, not what a running controller holds in
        // memory.
        Norvik::Extra::Persist::EntityManager fresh(persist_);
        return fresh.Get<LottoEntity>();
    }
    // Another player: records of their own.
    void NewPlayer(const std::string& name) {
        // The path must change before the manager is made anew, so that nothing remembered from
        // the former player's folder is carried over.
        Io::AppPaths::SetPersistentDataPath(dir() / name);
        persist_ = std::make_shared<Norvik::Extra::Persist::PersistManager>();
    }
    void Store(LottoEntity entity) {
        // The id becomes part of the file name: id 1 gives LottoEntity_1, the file that StoredText
        // reads.
        entity.SetId(1);
        Norvik::Extra::Persist::EntityManager fresh(persist_);
        fresh.Save(entity);
    }
    std::string StoredText() {
        return Io::Files::Read(Io::AppPaths::persistentDataPath() / "LottoEntity_1").value_or(std::string());
    }

    // The five normal numbers are 0 to 59 without repeats, in any order; the colour number is 0 to
    // 29 and may equal one of them. The ASSERT leaves only this helper, so the calling test goes
    // on after a wrong count.
    static void ExpectValidDraw(const LottoRecord& record) {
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
    std::shared_ptr<TestSupport::SourceTablesConfig> config_;
    std::shared_ptr<FakeRedPoint> redPoint_ = std::make_shared<FakeRedPoint>();
    std::shared_ptr<Norvik::Extra::Persist::PersistManager> persist_;
    std::unique_ptr<App::Container> services_;
    int64_t d_ = 0;
};

// The grid starts at 06:00 and runs through midnight up to the next 06:00. With four hours it is
// 06, 10, 14, 18, 22 and 02, so at 01:00 the latest slot is 22:00 of the day before, written as -2
// hours. With a single slot a day, 05:00 still belongs to yesterday's 06:00, which is 6 - 24 = -18
// hours.
TEST_F(LottoController_, SlotGridStartsAtSixAndBeforeItFollowsThePreviousDay) {
    struct Case {
        int32_t interval;
        int64_t secondsIntoDay;
        int64_t slot;  // seconds from the same midnight
    };
    const Case cases[] = {
        {14400, 6 * kHour, 6 * kHour},                     // 06:00 opens the grid
        {14400, 10 * kHour - 1, 6 * kHour},                // just before the next slot
        {14400, 10 * kHour, 10 * kHour},                   // on it
        {14400, 23 * kHour + 3599, 22 * kHour},            // late evening: the last slot of the day
        {14400, 5 * kHour + 3599, 2 * kHour},              // before 06:00: 02:00 of the previous grid
        {14400, 1 * kHour, -2 * kHour},                    // 22:00 of the previous day, not 02:00
        {3600, 1800, 0},                                   // 00:00, not a future 05:00
        {3600, 5 * kHour + 1800, 5 * kHour},               //
        {21600, 5 * kHour + 3599, 0},                      // 00:00 as with the day's own grid
        {21600, 23 * kHour + 3599, 18 * kHour},            //
        {86400, 5 * kHour, -18 * kHour},                   // one slot a day: yesterday's 06:00
    };
    for (const Case& c : cases) {
        UseConfig(c.interval);
        // Each case gets a folder of its own, since a last draw stored by an earlier case would
        // change what this start has to catch up.
        NewPlayer(std::to_string(c.interval) + "_" + std::to_string(c.secondsIntoDay));
        SetNow(kDay0 + 86400 + c.secondsIntoDay);
        auto lotto = StartController();
        EXPECT_EQ(lotto->GetRecordTicks(), kDay0 + 86400 + c.slot) << c.interval << " at " << c.secondsIntoDay;
        // A draw stamped ahead of the clock would make the following starts believe that nothing
        // was missed.
        EXPECT_LE(Stored()->LastDrawTicks, kDay0 + 86400 + c.secondsIntoDay) << "no draw in the future";
        lotto->Dispose();
    }
}

// At most ten draws are kept, so an absence of 40 slots creates ten new records and not 40, while
// the last draw time still moves on by all 40 intervals.
TEST_F(LottoController_, StartDrawsTheMissedSlotsUpToTheKeptCount) {
    const int64_t first = kDay0 + 86400 + 21600 + 5 * d_;  // well past 06:00 on day 1
    struct Case {
        int64_t slotsLater;  // slots between the previous start and this one
        size_t newDraws;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {40, 10}};
    for (const Case& c : cases) {
        NewPlayer("case" + std::to_string(c.slotsLater));
        SetNow(first);
        // The first start of a new player already fills the list with ten records, which gives the
        // second start something to keep.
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
            // Neighbouring records must be exactly one interval apart: no slot is skipped or drawn
            // twice where old and new records meet.
            if (i > 0) {
                EXPECT_EQ(after->LottoRecords[i].LottoTicks - after->LottoRecords[i - 1].LottoTicks, d_);
            }
        }
        // The records that were already drawn are kept as they were.
        const size_t kept = 10 - c.newDraws;
        // With three new draws the list moves by three: entries 0 to 6 must equal the former
        // entries 3 to 9. With ten new draws nothing is kept and the loop does not run.
        for (size_t i = 0; i < kept; ++i) {
            EXPECT_EQ(after->LottoRecords[i].NormalBalls, before->LottoRecords[i + c.newDraws].NormalBalls);
        }
    }
}

// A start killed at any moment leaves the record file as one of the states it was saved in: each must
// be whole, and a start from it must end as the uninterrupted start did (the same slots, the latest one
// evaluated and waiting to be played).
TEST_F(LottoController_, AStartKilledDuringTheCatchUpLeavesARecordTheNextStartFinishes) {
    const int64_t first = kDay0 + 86400 + 21600 + 5 * d_;
    struct Case {
        const char* name;
        bool storedBefore;  // false: the first start ever
        int64_t slotsLater;
    };
    const Case cases[] = {{"first start ever", false, 0}, {"three slots missed", true, 3}};
    for (const Case& c : cases) {
        NewPlayer(c.name);
        if (c.storedBefore) {
            SetNow(first);
            StartController()->Dispose();
        }
        auto lines = Stored();
        // A finished tutorial and one filled line are set up so that the start has something to
        // evaluate, not just slots to record.
        lines->TutorialID = 1;
        lines->UserLottos = {{1, {0, 1, 2, 3, 4}, 5, 1}};
        Store(*lines);
        const std::string before = StoredText();
        SetNow(first + c.slotsLater * d_);

        // The list begins with the record as it was before the start, which stands for a kill
        // before the first save.
        std::vector<std::string> states{before};
        {
            // The subscription ends with this block, so the restarts below add no further states
            // to the list being walked.
            const Core::Subscription saved = persist_->AddOnSaved([&](const auto& e) {
                if (e.identifier == "LottoEntity_1") {
                    states.push_back(StoredText());
                }
            });
            StartController()->Dispose();
        }
        // This is the end state of the run that was not interrupted, and every replay is measured
        // against it.
        const auto whole = Stored();
        std::vector<int64_t> slots;
        for (const LottoRecord& r : whole->LottoRecords) {
            slots.push_back(r.LottoTicks);
        }
        ASSERT_TRUE(whole->CurrentRecord.has_value()) << c.name;
        ASSERT_EQ(whole->CurrentRecord->LottoTicks, slots.back()) << c.name;

        for (size_t i = 0; i < states.size(); ++i) {
            // The file is put back to one saved state and a new manager is made, so the next start
            // knows only what was on disk at that moment.
            ASSERT_TRUE(Io::Files::WriteAtomic(Io::AppPaths::persistentDataPath() / "LottoEntity_1", states[i]).ok());
            persist_ = std::make_shared<Norvik::Extra::Persist::PersistManager>();  // the new process
            const auto left = Stored();
            // The last draw time and the newest record must be saved together. If the time ran
            // ahead, a restart would skip slots; if it lagged, it would draw a slot twice. An
            // empty list has no newest record to compare.
            if (!left->LottoRecords.empty()) {
                EXPECT_EQ(left->LastDrawTicks, left->LottoRecords.back().LottoTicks) << c.name << " state " << i;
            }
            StartController()->Dispose();
            const auto after = Stored();
            std::vector<int64_t> afterSlots;
            for (const LottoRecord& r : after->LottoRecords) {
                afterSlots.push_back(r.LottoTicks);
            }
            // Only the slots are compared. The numbers are random, so a slot drawn again after the
            // kill may rightly hold others.
            EXPECT_EQ(afterSlots, slots) << c.name << " state " << i;
            ASSERT_TRUE(after->CurrentRecord.has_value()) << c.name << " state " << i;
            EXPECT_EQ(after->CurrentRecord->LottoTicks, slots.back()) << c.name << " state " << i;
            EXPECT_TRUE(after->Given) << c.name << " state " << i;
        }
    }
}

// Local time two hours ahead of UTC: 06:00 local is 04:00 UTC.
TEST_F(LottoController_, GapFillRecordsTheSlotsUpToTheCurrentOneWithoutEvaluating) {
    // In this POSIX form the sign is inverted: minus two means two hours east of UTC.
    TestSupport::ScopedTimeZone zone("XST-2");
    UseConfig(21600);
    const int64_t localMidnight = kDay0 + 86400;
    const int64_t current = localMidnight + 12 * kHour;  // the 12:00 slot
    // The record's ticks count local seconds while the clock is set in UTC, so the two hours are
    // taken off here only. 13:00 local is 11:00 UTC, and the slot in force is 12:00 local.
    SetNow(localMidnight + 13 * kHour - 2 * kHour);      // 13:00 local
    struct Case {
        const char* name;
        std::optional<int64_t> lastRecord;  // LottoTicks of the one stored record; none: no records
        std::vector<int64_t> expected;      // LottoTicks afterwards
    };
    std::vector<int64_t> tenSlots;
    // Counting k down from 9 to 0 lists the slots from the oldest to the current one, the order in
    // which records are stored.
    for (int64_t k = 9; k >= 0; --k) {
        tenSlots.push_back(current - k * 21600);
    }
    // The second case stands 100000 slots back, and just the ten that can be kept may be created.
    // The 64-bit constant is needed because 100000 x 21600 = 2160000000 does not fit in a signed
    // 32-bit int. An empty list stays empty, as there is no record to continue from.
    const Case cases[] = {
        {"two slots behind", current - 2 * 21600, {current - 2 * 21600, current - 21600, current}},
        {"far behind: only the kept slots", current - int64_t{100000} * 21600, tenSlots},
        {"up to date", current, {current}},
        {"no records", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // A LastDrawTicks ahead of every slot: the catch-up draws nothing, the gap fill does the rest.
        LottoEntity stored;
        stored.LastDrawTicks = current + 86400;
        stored.TutorialID = 1;
        if (c.lastRecord) {
            stored.LottoRecords.push_back({*c.lastRecord, {1, 2, 3, 4, 5}, 6});
        }
        // Each case overwrites the whole record, so they can share one player.
        Store(stored);
        StartController()->Dispose();
        const auto after = Stored();
        std::vector<int64_t> ticks;
        for (const LottoRecord& record : after->LottoRecords) {
            ticks.push_back(record.LottoTicks);
        }
        EXPECT_EQ(ticks, c.expected) << c.name;
        // The filled slots are history only: no reward is offered and no record waits to be
        // played.
        EXPECT_FALSE(after->Given) << c.name;
        EXPECT_FALSE(after->CurrentRecord.has_value()) << c.name;
        EXPECT_FALSE(log_.Contains(Core::LogLevel::Info, "DrawLotto")) << c.name;
    }
}

// Payout rows for the evaluation: two rows for (2, 1), the later one wins.
nlohmann::json Payouts() {
    return nlohmann::json::parse(R"([
        {"Id": 1, "NormalBall": 2, "ColorBall": 1, "Reward": 30},
        {"Id": 2, "NormalBall": 5, "ColorBall": 0, "Reward": 700},
        {"Id": 3, "NormalBall": 2, "ColorBall": 1, "Reward": 50},
        {"Id": 4, "NormalBall": 1, "ColorBall": 1, "Reward": 7},
        {"Id": 5, "NormalBall": 5, "ColorBall": 1, "Reward": 10000}
    ])");
}

TEST_F(LottoController_, CalcRewardTakesTheLastMatchingRowTimesTheMultiplier) {
    UseConfig(14400, Payouts());
    SetNow(kDay0 + 12 * kHour);
    auto lotto = StartController();
    struct Case {
        int32_t normal, color, multi;
        float reward;
    };
    // For (2, 1) the rows with 30 and 50 both match; the later gives 50 x 3 = 150. In the last
    // case 10000 x (2^31 - 1) equals 5000 x 2^32 - 10000, and the multiple of 2^32 drops out of a
    // 32-bit product, leaving -10000.
    const Case cases[] = {
        {2, 1, 3, 150.0f},  // the later of two rows
        {2, 1, 1, 50.0f},   //
        {5, 0, 2, 1400.0f},
        {2, 0, 4, 0.0f},  // no row
        {0, 0, 1, 0.0f},
        // Far beyond play: defined, and the 32-bit product as the game has it.
        {5, 1, std::numeric_limits<int32_t>::max(), -10000.0f},
    };
    for (const Case& c : cases) {
        // Exact comparison is fine here, because all the expected rewards are whole numbers that a
        // float holds exactly.
        EXPECT_EQ(lotto->CalcReward(c.normal, c.color, c.multi), c.reward)
            << c.normal << "/" << c.color << " x" << c.multi;
    }
}

TEST_F(LottoController_, DrawEvaluatesEveryLinePositionByPosition) {
    UseConfig(14400, Payouts());
    // With fixed draws the next slot repeats the numbers of this one, so the lines can be built
    // from a draw already seen and then be evaluated against the next.
    FixDraws();
    const int64_t slot = kDay0 + 10 * kHour;
    SetNow(slot + 10);
    StartController()->Dispose();
    const LottoRecord drawn = Stored()->LottoRecords.back();
    ExpectValidDraw(drawn);
    const std::vector<int32_t>& n = drawn.NormalBalls;
    // The remainder keeps the colour within 0 to 29, and it still differs from the drawn one: 29
    // becomes 0.
    const int32_t otherColor = (drawn.ColorBall + 1) % 30;
    // This finds the smallest number that was not drawn. Five numbers are taken, so the search
    // ends at 5 at the latest.
    const int32_t notDrawn = [&] {
        int32_t v = 0;
        while (std::find(n.begin(), n.end(), v) != n.end()) {
            ++v;
        }
        return v;
    }();

    auto stored = Stored();
    stored->TutorialID = 1;
    stored->UserLottos = {
        // The first two swapped: only positions 2 and 4 count. 50 x 3.
        {1, {n[1], n[0], n[2], notDrawn, n[4]}, drawn.ColorBall, 3},
        // All five, wrong colour: 700 x 2.
        {2, n, otherColor, 2},
        // Nothing picked.
        {3, {-1, -1, -1, -1, -1}, -1, 1},
        // A short stored array: its missing numbers do not match. (1, 1): 7.
        {4, {n[0]}, drawn.ColorBall, 1},
        // No array at all.
        {5, {}, otherColor, 5},
    };
    Store(*stored);
    // The first start logs too, and its lines must not satisfy the log checks below.
    log_.Clear();

    SetNow(slot + d_ + 1);
    auto lotto = StartController();
    loop_.Advance(1000);
    const auto after = Stored();
    ASSERT_EQ(after->LastDrawTicks, slot + d_);
    ASSERT_TRUE(after->CurrentRecord.has_value());
    EXPECT_EQ(after->CurrentRecord->LottoTicks, slot + d_);
    EXPECT_EQ(after->CurrentRecord->NormalBalls, n);
    EXPECT_TRUE(after->Given);
    // The rewards of all lines are added up: 50 x 3 + 700 x 2 + 7 x 1 = 1557.
    EXPECT_EQ(after->CurrentReward, 150.0f + 1400.0f + 7.0f);
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Info, "---> normalCount :2, colorCount : 1 multi : 3"));
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Info, "---> normalCount :5, colorCount : 0 multi : 2"));
    // The literal is split because a hex escape takes in all hex digits that follow; unsplit, the
    // digits of 1557 would become part of the last escape.
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Info, "reward \xEF\xBC\x9A" "1557"));
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Info, " tick " + std::to_string(slot + d_)));
    lotto->Dispose();
}

// A draw must still be recorded when it may not be evaluated: while the wheel is rolling, or when
// the lines were not changed before the slot. Evaluating in the second case would let a player
// choose lines for a draw already due.
TEST_F(LottoController_, DrawWhileRollingOrAfterALineChangeIsRecordedNotEvaluated) {
    const int64_t slot = kDay0 + 10 * kHour;
    struct Case {
        const char* name;
        bool rolling;
        int64_t lastLottoTicks;  // seconds after the next slot
    };
    // In the first case the lines changed 1000000 seconds before the slot, so only the rolling
    // flag can hold back the evaluation. In the second the change falls exactly on the slot, which
    // already counts as too late.
    const Case cases[] = {
        {"rolling", true, -1000000},
        {"lines changed at the slot", false, 0},
    };
    for (const Case& c : cases) {
        NewPlayer(c.name);
        SetNow(slot + 10);
        StartController()->Dispose();
        auto stored = Stored();
        stored->TutorialID = 1;
        stored->Given = false;
        // 42 is a value these lines would not produce, so finding it afterwards shows that the
        // reward was left alone.
        stored->CurrentReward = 42.0f;
        stored->LastLottoTicks = slot + d_ + c.lastLottoTicks;
        stored->UserHistory["someone"] = 5;
        // A copy of the waiting record is taken before the second start. It must still wait
        // afterwards and not be replaced by the new draw.
        const std::optional<LottoRecord> before = stored->CurrentRecord;
        Store(*stored);

        Game::GameConst::Rolling = c.rolling;
        SetNow(slot + d_ + 1);
        auto lotto = StartController();
        loop_.Advance(1000);
        // The flag is global, so it is cleared before the checks, some of which can end the test.
        Game::GameConst::Rolling = false;
        // The history was seeded with one name, so an empty map shows that recording a draw clears
        // it even when nothing is evaluated.
        EXPECT_TRUE(lotto->Entity()->UserHistory.empty()) << c.name;
        lotto->Dispose();

        const auto after = Stored();
        EXPECT_EQ(after->LastDrawTicks, slot + d_) << c.name;
        EXPECT_EQ(after->LottoRecords.back().LottoTicks, slot + d_) << c.name;
        EXPECT_FALSE(after->Given) << c.name;
        EXPECT_EQ(after->CurrentReward, 42.0f) << c.name;
        ASSERT_TRUE(after->CurrentRecord.has_value()) << c.name;
        EXPECT_EQ(after->CurrentRecord->LottoTicks, before->LottoTicks) << c.name;
    }
}

// The tick waits until the clock is past the slot: at the slot itself nothing is drawn, one second
// later it is. Once a reward waits, the red point is set again each second.
TEST_F(LottoController_, TickDrawsOneSecondAfterTheNextSlotAndKeepsTheRedPointUp) {
    const int64_t slot = kDay0 + 21600 + d_;
    SetNow(slot + 10);
    auto lotto = StartController();
    ASSERT_EQ(Stored()->LastDrawTicks, slot);
    EXPECT_TRUE(redPoint_->sets.empty()) << "nothing waits before the guide";

    loop_.Advance(3000);  // same slot: nothing new
    EXPECT_EQ(Stored()->LastDrawTicks, slot);

    // The flag is set on the running controller's entity, because a change to the stored copy
    // would not reach it.
    lotto->Entity()->TutorialID = 1;
    // The game clock counts the loop's seconds on top of the synced time.
    SetNow(slot + d_ - 1 - static_cast<int64_t>(loop_.RealTime()));
    loop_.Advance(1000);    // exactly the next slot
    EXPECT_EQ(Stored()->LastDrawTicks, slot);

    loop_.Advance(1000);
    const auto stored = Stored();
    EXPECT_EQ(stored->LastDrawTicks, slot + d_);
    EXPECT_EQ(stored->LottoRecords.back().LottoTicks, slot + d_);
    // The list holds ten records, so index 8 is the one before the newest: the earlier draw moved
    // up by one and was not overwritten.
    EXPECT_EQ(stored->LottoRecords[8].LottoTicks, slot);
    EXPECT_TRUE(stored->Given);

    // Clearing the recorder leaves just the calls of the next three seconds, so the comparison
    // checks their exact number as well.
    redPoint_->sets.clear();
    loop_.Advance(3000);
    EXPECT_EQ(Stored()->LottoRecords.back().LottoTicks, slot + d_);
    const std::vector<std::pair<std::string, int32_t>> everySecond(3, {"Main.Lotto", 1});
    EXPECT_EQ(redPoint_->sets, everySecond);
    lotto->Dispose();
}

// If a draw shuffled the pools themselves, the next would start from another order, and results
// would depend on how many draws came before.
TEST_F(LottoController_, BornLottoNumsDrawsFromCopiesAndLeavesThePoolsAsTheyAre) {
    SetNow(kDay0 + 12 * kHour);
    auto lotto = StartController();
    // Every swap with the first entry: the same six numbers each time only while the pools stay unshuffled.
    FixDraws();
    // In a rising pool 0, 1, 2 and so on, swapping each entry from the last down to the second
    // with the first moves everything one place forward. The draw thus begins with 1, 2, 3, 4, 5,
    // and the colour pool gives 1.
    const std::array<int32_t, 6> fixed{1, 2, 3, 4, 5, 1};
    EXPECT_EQ(lotto->BornLottoNums(), fixed);
    EXPECT_EQ(lotto->BornLottoNums(), fixed) << "a draw changed the pools";
    // Real random numbers return here, so that 200 varied draws can test the ranges and that no
    // number repeats.
    Core::Randoms::SetRules(nullptr);
    for (int i = 0; i < 200; ++i) {
        const std::array<int32_t, 6> nums = lotto->BornLottoNums();
        // The first five entries are the normal numbers and the sixth is the colour; the tick of 0
        // is not looked at by the helper.
        ExpectValidDraw({0, {nums.begin(), nums.begin() + 5}, nums[5]});
    }
    lotto->Dispose();
}

// Line i gets five consecutive numbers from 6 x i on: for i = 2 they are 12 to 16, with colour 2
// and index 3. The lines stay in memory, so the saved text must remain the same byte for byte.
TEST_F(LottoController_, InitTestDataFillsOnlyAnEmptyListAndSavesNothing) {
    SetNow(kDay0 + 12 * kHour);
    auto lotto = StartController();
    const std::string before = StoredText();
    lotto->InitTestData();
    ASSERT_EQ(lotto->UserLottos().size(), 6u);
    for (int32_t i = 0; i < 6; ++i) {
        const UserLotto& line = lotto->UserLottos()[static_cast<size_t>(i)];
        EXPECT_EQ(line.Index, i + 1);
        EXPECT_EQ(line.NormalBalls, (std::vector<int32_t>{6 * i, 6 * i + 1, 6 * i + 2, 6 * i + 3, 6 * i + 4}));
        EXPECT_EQ(line.ColorBall, i);
        EXPECT_EQ(line.Multi, 1);
    }
    EXPECT_EQ(StoredText(), before);

    // Clearing does not empty the list but leaves six blank lines with index 0 and colour -1. To
    // InitTestData that is a filled list, so it must leave them as they are.
    lotto->ClearUserLottos();
    lotto->InitTestData();
    EXPECT_EQ(lotto->UserLottos()[0].Index, 0) << "lines were there already";
    EXPECT_EQ(lotto->UserLottos()[0].ColorBall, -1);
    lotto->Dispose();
}

TEST_F(LottoController_, SettersRefuseALineOutsideTheListAndSaveNothing) {
    SetNow(kDay0 + 12 * kHour);
    auto lotto = StartController();
    // The clear creates the six blank lines that the setters work on; valid indexes are therefore
    // 0 to 5, and -1 and 6 lie just outside.
    lotto->ClearUserLottos();
    ASSERT_EQ(lotto->UserLottos().size(), 6u);
    EXPECT_EQ(lotto->UserLottos()[5].NormalBalls, std::vector<int32_t>(5, -1));
    const std::string before = StoredText();

    for (int32_t index : {-1, 6, 100}) {
        EXPECT_EQ(lotto->SetLottoNums({1, 2, 3, 4, 5}, 6, index, 1).kind(), Core::StatusKind::OutOfRange);
        EXPECT_EQ(lotto->SetMulti(index, 2).kind(), Core::StatusKind::OutOfRange);
    }
    // The full text is compared, so even a save that merely moved a timestamp would be noticed.
    EXPECT_EQ(StoredText(), before);

    // The clock moves on by five seconds, so the stored change time can only come from the
    // accepted edits and not from the clear.
    SetNow(kDay0 + 12 * kHour + 5);
    ASSERT_TRUE(lotto->SetLottoNums({1, 2, 3, 4, 5}, 6, 2, 1).ok());
    ASSERT_TRUE(lotto->SetMulti(2, 4).ok());
    const auto stored = Stored();
    ASSERT_EQ(stored->UserLottos.size(), 6u);
    EXPECT_EQ(stored->UserLottos[2].NormalBalls, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(stored->UserLottos[2].Multi, 4);
    EXPECT_EQ(stored->LastLottoTicks, kDay0 + 12 * kHour + 5);
    lotto->Dispose();
}

// This pins the saved form byte for byte, including the order of the fields and the UTF-8 byte
// order mark in front. A renamed, moved or added field would change the text and fail here.
TEST_F(LottoController_, RecordTextEndsWithIdAndKeepsTheTickerOrder) {
    LottoEntity entity;
    entity.LastLottoTicks = 5;
    entity.LastDrawTicks = 7;
    entity.LottoRecords.push_back({7, {3, 1, 4, 15, 9}, 2});
    entity.UserLottos.push_back({1, {3, 7, 12, 40, 59}, 5, 2});
    entity.CurrentReward = 12.5f;
    entity.TutorialID = 2;
    // The names are added in an order that is neither alphabetical nor sorted by count, so a
    // container that sorts its keys would show up in the text.
    entity.UserHistory["zoe"] = 3;
    entity.UserHistory["adam"] = 10;
    entity.UserHistory["mia"] = 1;
    Store(entity);
    EXPECT_EQ(StoredText(),
              "\xEF\xBB\xBF{\"LastLottoTicks\":5,\"LastDrawTicks\":7,"
              "\"LottoRecords\":[{\"LottoTicks\":7,\"NormalBalls\":[3,1,4,15,9],\"ColorBall\":2}],"
              "\"UserLottos\":[{\"Index\":1,\"NormalBalls\":[3,7,12,40,59],\"ColorBall\":5,\"Multi\":2}],"
              "\"CurrentRecord\":null,\"MainIndex\":0,\"Given\":false,\"CurrentReward\":12.5,\"PickIndex\":0,"
              "\"IsFirstLotto\":false,\"TutorialID\":2,\"UserHistory\":{\"zoe\":3,\"adam\":10,\"mia\":1},"
              "\"Id\":1}");

    const auto reloaded = Stored();
    std::vector<std::string> names;
    for (const auto& [name, count] : reloaded->UserHistory) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"zoe", "adam", "mia"}));
    // Loading and saving once more must keep the order too, since a player's record goes through
    // this round trip at each start.
    Store(*reloaded);
    EXPECT_NE(StoredText().find("{\"zoe\":3,\"adam\":10,\"mia\":1}"), std::string::npos);
}

}  // namespace

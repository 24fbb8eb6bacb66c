#include "platform/rx/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"

namespace {

struct Piece {
    explicit Piece(int pieceId, int* liveCount) : id(pieceId), live(liveCount) { ++*live; }
    ~Piece() { --*live; }
    void SetActive(bool on) { active = on; }
    int id;
    int* live;
    bool active = true;
    int grade = 0;
};

class PiecePool : public Rx::ObjectPool<Piece> {
public:
    ~PiecePool() override { Dispose(); }
    int live = 0;
    int created = 0;
    int resets = 0;
    std::vector<int64_t> createdInFrame;

protected:
    Piece* CreateInstance() override {
        createdInFrame.push_back(Loop::MainLoop::Current() ? Loop::MainLoop::Current()->FrameCount() : -1);
        return new Piece(++created, &live);
    }
    void OnBeforeReturn(Piece* p) override {
        p->grade = 0;  // reset hook
        ++resets;
        ObjectPool::OnBeforeReturn(p);
    }
};

class ObjectPool : public ::testing::Test {
protected:
    Loop::MainLoop loop;
    PiecePool pool;
};

TEST_F(ObjectPool, RentCreatesOrReusesAndReturnResetsAndDeactivates) {
    Piece* a = pool.Rent();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->active);
    EXPECT_EQ(pool.Count(), 0);
    a->grade = 7;
    Piece* b = pool.Rent();
    pool.Return(a);
    pool.Return(b);
    EXPECT_FALSE(a->active);
    EXPECT_EQ(a->grade, 0);
    EXPECT_EQ(pool.Count(), 2);

    // The oldest idle one comes back first, activated; no new instance is made.
    Piece* again = pool.Rent();
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->active);
    EXPECT_EQ(pool.created, 2);
    pool.Return(again);
}

// g++ 12 follows the disposed branch of Return() (which deletes) into the second Return() of the same
// pointer and warns, though the pool here is never disposed.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
TEST_F(ObjectPool, RefusesToKeepAnInstanceTwice) {
    Core::LogCapture capture;
    Piece* a = pool.Rent();
    pool.Return(a);
    pool.Return(a);
    pool.Return(nullptr);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "twice"));
    Piece* first = pool.Rent();
    Piece* second = pool.Rent();
    EXPECT_NE(first, second);  // the same instance is never handed out twice
    pool.Return(first);
    pool.Return(second);
}
#pragma GCC diagnostic pop

TEST_F(ObjectPool, PreloadCreatesAtMostThresholdPerFrameUntilCountIdle) {
    struct Case {
        int idleBefore;
        int count;
        int threshold;
        std::vector<int> createdPerFrame;  // from the frame the preload starts in
    };
    const Case kCases[] = {
        {0, 40, 5, {5, 5, 5, 5, 5, 5, 5, 5}},  // a full board of 8 rows over 8 frames
        {7, 20, 5, {5, 5, 3}},                 // only the missing ones
        {0, 3, 10, {3}},
        {0, 3, 0, {1, 1, 1}},  // a threshold below 1 counts as 1
        {4, 2, 5, {}},         // already enough idle
    };
    for (const Case& c : kCases) {
        Loop::MainLoop fresh;
        PiecePool p;
        std::vector<Piece*> rented;
        for (int i = 0; i < c.idleBefore; ++i) {
            rented.push_back(p.Rent());
        }
        for (Piece* piece : rented) {
            p.Return(piece);
        }
        p.createdInFrame.clear();
        const int64_t startFrame = fresh.FrameCount();
        auto preload = Async::Start(p.PreloadAsync(c.count, c.threshold));
        fresh.RunUntil([&] { return preload.IsDone(); }, 1000);
        ASSERT_TRUE(preload.IsDone());

        std::vector<int> perFrame(c.createdPerFrame.size(), 0);
        for (int64_t f : p.createdInFrame) {
            const size_t i = static_cast<size_t>(f - startFrame);
            ASSERT_LT(i, perFrame.size()) << c.count << "/" << c.threshold;
            ++perFrame[i];
        }
        EXPECT_EQ(perFrame, c.createdPerFrame) << c.count << "/" << c.threshold;
        EXPECT_EQ(p.Count(), std::max(c.count, c.idleBefore));
        // It ends in the frame of the last batch.
        EXPECT_EQ(fresh.FrameCount() - startFrame, std::max<int64_t>(0, c.createdPerFrame.size() - 1));
    }
}

TEST_F(ObjectPool, PreloadedInstancesAreResetAndIdle) {
    auto preload = Async::Start(pool.PreloadAsync(3, 5));
    ASSERT_TRUE(preload.IsDone());
    EXPECT_EQ(pool.resets, 3);
    Piece* p = pool.Rent();
    EXPECT_TRUE(p->active);
    pool.Return(p);
}

TEST_F(ObjectPool, ClearDestroysIdleInstancesAndDisposeEndsThePool) {
    Piece* rented = pool.Rent();
    auto preload = Async::Start(pool.PreloadAsync(4, 4));
    EXPECT_EQ(pool.live, 5);
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.live, 1);     // the rented one stays with its renter
    Piece* fresh = pool.Rent();  // a cleared pool still works
    ASSERT_NE(fresh, nullptr);
    pool.Return(fresh);

    Core::LogCapture capture;
    pool.Dispose();
    pool.Dispose();
    EXPECT_EQ(pool.Rent(), nullptr);
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "disposed"));
    EXPECT_EQ(pool.live, 1);
    pool.Return(rented);  // comes back after disposal: destroyed
    EXPECT_EQ(pool.live, 0);
}

TEST_F(ObjectPool, DisposeStopsARunningPreload) {
    auto preload = Async::Start(pool.PreloadAsync(20, 5));
    EXPECT_EQ(pool.created, 5);
    pool.Dispose();
    loop.RunFrames(5);
    EXPECT_TRUE(preload.IsDone());
    EXPECT_EQ(pool.created, 5);
    EXPECT_EQ(pool.live, 0);
}

}  // namespace

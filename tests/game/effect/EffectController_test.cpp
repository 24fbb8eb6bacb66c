/*
 * Runs the effect controller on real assets, a scene and a main loop whose time the tests advance
 * by hand. Each kind of effect has a pool: a play takes an instance from it, shows it under the
 * pool's root and gives it back when its time is over, while hint marks stay until they are
 * stopped. The tests follow this from two sides, by the idle number from Count and by the active
 * children under the root. SetFileSystem, Awake and Start have to run in that order before effects
 * can play.
 */
#include "game/effect/EffectController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/consts/StageConst.h"
#include "node/NodeFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"

namespace {

using Core::Color;
using Core::Vector3;
using Game::EffectController;
using Scene::ParticleSystem;

// The instances in play (active) under a pool's root.
template <class T>
std::vector<T*> Playing(const Scene::GameObject* root) {
    std::vector<T*> out;
    for (int i = 0; i < root->transform().childCount(); ++i) {
        Scene::GameObject& o = root->transform().GetChild(i)->gameObject();
        // Idle instances stay under the root but are switched off, so being active is what marks
        // one as in play.
        if (o.activeSelf()) {
            out.push_back(o.GetComponent<T>());
        }
    }
    return out;
}

// Takes the first child without a check, so it fits only effects whose template has a nested
// system.
ParticleSystem* ChildSystem(ParticleSystem& system) {
    return system.transform().GetChild(0)->gameObject().GetComponent<ParticleSystem>();
}

class EffectTest : public ::testing::Test {
protected:
    EffectTest() {
        // A fixed seed makes the random part of the particles the same in each run.
        Core::Randoms::SetCosmetic(std::make_shared<Core::Random>(3));
        effects.SetFileSystem(vfs);
        effects.Awake();
        nodes_test::RunTask(loop, effects.Start());
    }

    // Declared first because the scene holds on to it. Members are destroyed in reverse order, so
    // the controller goes before the scene and the scene before the loop.
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    std::shared_ptr<App::VirtualFileSystem> vfs =
        std::make_shared<App::VirtualFileSystem>(nodes_test::kAssets);
    EffectController effects;
};

TEST_F(EffectTest, StartPreloadsEveryPoolButTheNovaUnderItsOwnRoot) {
    struct Case {
        const char* root;
        int idle;
        int count;
    };
    const Case cases[] = {
        {"[NodeHit]", 6, effects.HitPool()->Count()},
        {"[MergeEffect]", 3, effects.MergePool()->Count()},
        {"[SelectEffect]", 1, effects.SelectPool()->Count()},
        {"[PPCardEffect]", 3, effects.PPCardPool()->Count()},
        {"[AMCardEffect]", 3, effects.AMCardPool()->Count()},
        {"[BoomEffect]", 0, effects.BoomPool()->Count()},
        {"[LevelUpEffect]", 3, effects.LevelUpPool()->Count()},
        {"[ConfettiEffect]", 3, effects.ConfettiPool()->Count()},
    };
    for (const Case& c : cases) {
        Scene::GameObject* root = Scene::GameObject::Find(c.root);
        ASSERT_NE(root, nullptr) << c.root;
        EXPECT_TRUE(root->dontDestroyOnLoad()) << c.root;
        EXPECT_EQ(c.count, c.idle) << c.root;
        // As many children as idle instances means that none is in play. The nova's pool has its
        // root but no instance yet.
        EXPECT_EQ(root->transform().childCount(), c.idle) << c.root;
    }
}

TEST_F(EffectTest, MergeAndSelectShowAfter30MsInTheirColourAndGoBackAfterTheirDuration) {
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    const Vector3 at = Game::StageConst::GetPosition(2, 3);
    effects.PlayMergeEffect(at, red);
    effects.PlaySelectEffect(at, blue);
    // One frame is shorter than the 30 ms delay, so nothing may show yet; the next 34 ms carry the
    // time past it.
    loop.RunFrame();
    EXPECT_TRUE(Playing<ParticleSystem>(effects.MergePool()->Root()).empty());
    loop.Advance(34);

    auto merges = Playing<ParticleSystem>(effects.MergePool()->Root());
    ASSERT_EQ(merges.size(), 1u);
    ParticleSystem& merge = *merges[0];
    EXPECT_TRUE(merge.isPlaying());
    nodes_test::ExpectNear(merge.transform().position(), at);
    // Equal ends make the whole lifetime one colour instead of a blend.
    EXPECT_EQ(merge.colorOverLifetime().min, red);
    EXPECT_EQ(merge.colorOverLifetime().max, red);
    EXPECT_EQ(ChildSystem(merge)->colorOverLifetime().max, red);  // and its child

    auto selects = Playing<ParticleSystem>(effects.SelectPool()->Root());
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0]->colorOverLifetime().max, blue);
    EXPECT_FALSE(ChildSystem(*selects[0])->colorOverLifetimeEnabled());  // the system alone

    loop.Advance(520);  // the merge burst's main duration is 0.5 s
    EXPECT_TRUE(Playing<ParticleSystem>(effects.MergePool()->Root()).empty());
    EXPECT_EQ(effects.MergePool()->Count(), 3);
    // The reference is still good because the pool keeps the instance. It comes back stopped and
    // without particles, so its next play does not begin with remains of this one.
    EXPECT_FALSE(merge.isPlaying());
    EXPECT_EQ(merge.particleCount(), 0);
}

TEST_F(EffectTest, OverlappingPlaysGrowThePoolAndLaterPlaysReuseIt) {
    effects.PlaySelectEffect({0, 0, 10}, {1, 1, 1, 1});
    loop.Advance(100);
    // The pool holds one instance and the first play still uses it after 100 ms, so a second one
    // is made. Both go back later, which leaves the pool at 2 for good.
    effects.PlaySelectEffect({2, 0, 10}, {1, 1, 1, 1});
    loop.Advance(100);
    EXPECT_EQ(Playing<ParticleSystem>(effects.SelectPool()->Root()).size(), 2u);
    loop.Advance(600);
    EXPECT_EQ(effects.SelectPool()->Count(), 2);

    // The nova is made on its first play and reused after.
    for (int round = 0; round < 2; ++round) {
        effects.PlayMaxValueEffect({4.5f, 4.8f, 10});
        loop.RunFrame();
        // Still one child in the second round: the instance that came back was used again, and no
        // other was made.
        EXPECT_EQ(effects.BoomPool()->Root()->transform().childCount(), 1);
        loop.Advance(1300);
        EXPECT_EQ(effects.BoomPool()->Count(), 1);
    }
}

TEST_F(EffectTest, TheMaxBurstAndTheAmazonCardShareOnePool) {
    effects.PlayMaxEffect({1, 1, 10});
    effects.PlayAMCardEffect({3, 1, 10});
    effects.PlayPPCardEffect({5, 1, 10});
    // Two plays took from the same three instances, 3 - 2 = 1, while the PP pool gave just one.
    // The counts drop at once, before any frame has run.
    EXPECT_EQ(effects.AMCardPool()->Count(), 1);
    EXPECT_EQ(effects.PPCardPool()->Count(), 2);
    effects.PlayConfettiEffect({4.5f, -1.1f, 10});
    EXPECT_EQ(effects.ConfettiPool()->Count(), 2);
    loop.Advance(2100);
    EXPECT_EQ(effects.AMCardPool()->Count(), 3);
    EXPECT_EQ(effects.PPCardPool()->Count(), 3);
    EXPECT_EQ(effects.ConfettiPool()->Count(), 3);
}

TEST_F(EffectTest, HintMarksPlayUntilStoppedOncePerCell) {
    effects.PlayHitEffect({1, 2}, Game::StageConst::GetPosition(1, 2));
    effects.PlayHitEffect({2, 2}, Game::StageConst::GetPosition(2, 2));
    loop.Advance(3000);  // a hint mark loops
    auto marks = Playing<ParticleSystem>(effects.HitPool()->Root());
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_TRUE(marks[0]->isPlaying());
    EXPECT_EQ(effects.HitCount(), 2);

    // The cell already has a mark, so the old one goes back to the pool and a new one takes its
    // place. The number in play stays 2 instead of growing to 3.
    effects.PlayHitEffect({1, 2}, Game::StageConst::GetPosition(1, 2));  // the old mark is not left behind
    EXPECT_EQ(Playing<ParticleSystem>(effects.HitPool()->Root()).size(), 2u);

    effects.StopHitEffect({1, 2});
    // A second stop for the same cell, and one for a cell without a mark, do nothing. Giving the
    // mark back twice would make the idle count 6 here instead of 5.
    effects.StopHitEffect({1, 2});
    effects.StopHitEffect({4, 4});
    EXPECT_EQ(effects.HitCount(), 1);
    EXPECT_EQ(effects.HitPool()->Count(), 5);
    effects.StopHitEffect({2, 2});
    EXPECT_EQ(effects.HitPool()->Count(), 6);
    EXPECT_TRUE(Playing<ParticleSystem>(effects.HitPool()->Root()).empty());
}

TEST_F(EffectTest, TheOrbChargesFliesAtBoardDepthAndReturnsAfterItsBurst) {
    // The depths 3 and -4 are there to be ignored: the orb has to start, fly and land at depth 10,
    // so only x and y are taken from the two points.
    const Vector3 start{0.9f, -0.6f, 3};
    const Vector3 target{8.1f, 10.2f, -4};
    const Color green{0, 1, 0, 1};
    const double t0 = loop.Time();
    Async::Task<> fly = Async::Start(effects.PlayLevelUpEffect(start, target, green));
    // The orb is already out and placed although no frame has run since the start.
    auto orbs = Playing<Game::LevelUpEffect>(effects.LevelUpPool()->Root());
    ASSERT_EQ(orbs.size(), 1u);
    Game::LevelUpEffect& orb = *orbs[0];
    nodes_test::ExpectNear(orb.transform().position(), {0.9f, -0.6f, 10});
    EXPECT_TRUE(orb.explosion->gameObject().activeSelf());
    EXPECT_FALSE(orb.lighting->gameObject().activeSelf());
    EXPECT_EQ(orb.explosion->colorOverLifetime().min, green);

    // Past the 666 ms of charge, so the charge burst is off and the flying light is on, just after
    // the flight began.
    loop.Advance(700);  // charged: the flight has begun
    EXPECT_FALSE(orb.explosion->gameObject().activeSelf());
    EXPECT_TRUE(orb.lighting->gameObject().activeSelf());
    // The light goes from clear green to full green over a particle's life, unlike the burst,
    // which has one colour throughout.
    EXPECT_EQ(orb.lighting->colorOverLifetime().min, (Color{0, 1, 0, 0}));  // fades in
    EXPECT_EQ(orb.lighting->colorOverLifetime().max, green);
    float lowest = 10;
    float highest = 10;
    // Checks the depth on every frame of the flight, as a dip in the middle would not show at its
    // ends. The 2 second limit keeps a task that never finishes from hanging the test.
    while (!fly.IsDone() && loop.Time() - t0 < 2) {
        loop.RunFrame();
        lowest = std::min(lowest, orb.transform().position().z);
        highest = std::max(highest, orb.transform().position().z);
    }
    ASSERT_TRUE(fly.IsDone());
    fly.Result();
    // 666 ms of charge, then 0.333 s of flight.
    EXPECT_GE(loop.Time() - t0, 0.999 - 1e-6);
    // Leaves about 41 ms above 0.999 s, because each phase can end only on a frame.
    EXPECT_LT(loop.Time() - t0, 1.04);
    EXPECT_FLOAT_EQ(lowest, 10);
    EXPECT_FLOAT_EQ(highest, 10);
    nodes_test::ExpectNear(orb.transform().position(), {8.1f, 10.2f, 10});
    EXPECT_TRUE(orb.explosion2->gameObject().activeSelf());
    // The task is done on arrival, but the orb is still showing its burst, so 2 of the 3 are idle.
    // A caller that waits for the task does not wait for the burst.
    EXPECT_EQ(effects.LevelUpPool()->Count(), 2);

    loop.Advance(620);  // the arrival burst: 0.6 s
    EXPECT_EQ(effects.LevelUpPool()->Count(), 3);
    EXPECT_FALSE(orb.gameObject().activeSelf());
    // The burst is switched off along with the orb, so the next play starts with the charge alone.
    EXPECT_FALSE(orb.explosion2->gameObject().activeSelf());
}

TEST_F(EffectTest, DisposalDestroysEveryRoot) {
    effects.PlayHitEffect({0, 0}, {0.9f, -0.6f, 10});
    // Still within its 30 ms delay when Dispose runs, so its continuation wakes up after the pools
    // are gone.
    effects.PlayMergeEffect({0.9f, -0.6f, 10}, {1, 1, 1, 1});
    effects.Dispose();
    loop.Advance(600);  // the merge that was due after disposal ends quietly
    for (const char* root : {"[NodeHit]", "[MergeEffect]", "[SelectEffect]", "[PPCardEffect]",
                             "[AMCardEffect]", "[BoomEffect]", "[LevelUpEffect]", "[ConfettiEffect]"}) {
        EXPECT_EQ(Scene::GameObject::Find(root), nullptr) << root;
    }
}

// Does without the fixture, whose constructor already completes a good start with the real assets.
TEST(EffectStart, FailsWhenATemplateIsMissingAndEffectsBeforeItAreLogged) {
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    EffectController effects;
    Core::LogCapture log;
    // Without Awake there are no pools to take from; the call logs an error and returns instead of
    // throwing.
    effects.PlayPPCardEffect({0, 0, 10});
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "before the wake-up"));

    effects.SetFileSystem(
        std::make_shared<App::VirtualFileSystem>(std::filesystem::temp_directory_path() / "no-assets-here"));
    effects.Awake();
    effects.PlayConfettiEffect({0, 0, 10});  // no template yet: logged, nothing plays
    loop.Advance(50);
    EXPECT_TRUE(log.Any(Core::LogLevel::Error));
    // Start is stricter than the single plays: a template that cannot be loaded makes its task
    // fail, and RunTask passes that on as an exception.
    EXPECT_ANY_THROW(nodes_test::RunTask(loop, effects.Start()));
}

}  // namespace

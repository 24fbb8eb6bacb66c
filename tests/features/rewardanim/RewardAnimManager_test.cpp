/*
 * Runs the reward animations on simulated time: sprite bursts, circle bursts and pooled coin
 * bursts. The fixture opens the overlay layer and starts the manager before each test, so sprites
 * have a parent and the coin pool is filled. Tests start a burst, advance the loop to chosen
 * moments, and check active sprites, arrival callbacks, sounds and the pool. Sprites and coins are
 * reused after release, so the counts cover both what is out and what has been created.
 */
#include "features/rewardanim/RewardAnimManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "features/FeatureScreens.h"
#include "features/rewardanim/RewardAnimComp.h"
#include "game/ui/UIHighLayer.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Cancellation.h"
#include "platform/core/Random.h"
#include "platform/scene/RectTransform.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using Game::RewardAnimManager;
using Game::Vexa::Effect::ERewardAnimIndex;

// The reward service started on the overlay layer, as the start-up leaves it.
class RewardBurstTest : public UiTest::ScreenFixture {
protected:
    // The fixed seed keeps the cosmetic random values repeatable. The file system and the overlay
    // layer must be in place before the manager is injected, awakened and started. The coins
    // arrive some frames after the start has finished, hence the extra frames.
    RewardBurstTest() {
        Core::Randoms::SetCosmetic(std::make_shared<Core::Random>(5));
        Game::RegisterFeatureScreens();
        services.Instance<App::VirtualFileSystem>(std::make_shared<App::VirtualFileSystem>());
        EXPECT_NE(Open<Game::UIHighLayer>(), nullptr);
        anim.Inject(services);
        anim.Awake();
        Async::Task<> start = Async::Start(anim.Start());
        EXPECT_TRUE(loop.RunUntil([&] { return start.IsDone(); }, 5000));
        start.Result();
        loop.RunFrames(20);  // the coin preload
    }
    // Disposes the manager while the loop and services of the base fixture still exist.
    ~RewardBurstTest() override { anim.Dispose(); }

    // Released sprites stay in the manager's list but inactive, and destroyed ones read as null;
    // neither is counted.
    int Active() const {
        const auto& sprites = anim.Sprites();
        return static_cast<int>(std::count_if(sprites.begin(), sprites.end(), [](const Scene::ObjectRef& s) {
            return s.Get() != nullptr && s.Get()->activeSelf();
        }));
    }
    int Sounds(const std::string& name) const {
        return static_cast<int>(std::count(audio->calls.begin(), audio->calls.end(), "sound " + name));
    }
    // Advances to ms after `from` (unscaled time).
    void At(int64_t from, int ms) {
        // The loop's clock counts microseconds; dividing by 1000 gives the milliseconds used for
        // moments in these tests. A moment already passed advances nothing.
        const int64_t now = loop.Now(Loop::TimeKind::Unscaled) / 1000;
        if (from + ms > now) {
            loop.Advance(static_cast<int>(from + ms - now));
        }
    }
    int64_t Now() const { return loop.Now(Loop::TimeKind::Unscaled) / 1000; }

    RewardAnimManager anim;
};

// -------------------------------------------------------------------------------------- sprite burst

struct BurstCase {
    const char* name;
    // The amount given to the burst; the next two fields are the sprites it yields and the share
    // each arrival reports.
    int num;
    int sprites;
    int share;
};
// A burst has at most 20 sprites, and the share is a whole-number division: 45 / 20 = 2, so the
// callbacks add up to 40. Below the limit there is one sprite per unit, and 0 gives neither sprite
// nor callback.
const BurstCase kBursts[] = {
    {"FortyFiveGiveTwentyOfTwo", 45, 20, 2},
    {"SevenGiveSevenOfOne", 7, 7, 1},
    {"NoneForZero", 0, 0, 0},
};
// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class SpriteBurstTest : public RewardBurstTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(SpriteBurstTest, ArrivalsPassTheShareFiftyMillisecondsApartThenTheSpritesGo) {
    const BurstCase& c = GetParam();
    std::vector<int> shares;
    std::vector<int64_t> times;
    const int64_t start = Now();
    anim.PlayAnim({0, 0, 0}, {300, 600, 0}, c.num, ERewardAnimIndex::EAM, 100, [&](int32_t share) {
        shares.push_back(share);
        times.push_back(Now() - start);
    });
    EXPECT_EQ(Active(), c.sprites);
    // Fade-in and fan-out, the sprite's own wait, the drop and the curve: 0.6 s + i x 0.05 s.
    At(start, 1600);
    // The last of 20 sprites arrives at about 600 + 19 x 50 = 1550 ms, before the 1600 ms mark.
    EXPECT_EQ(shares, std::vector<int>(static_cast<size_t>(c.sprites), c.share));
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(times[i]), 600 + 50.0 * static_cast<double>(i), 20) << "arrival " << i;
    }
    // The fade-out and the burst particles' lifetime, then every sprite is released.
    At(start, 2500);
    EXPECT_EQ(Active(), 0);
    // Release only deactivates the sprites; the list keeps them for later bursts.
    EXPECT_EQ(static_cast<int>(anim.Sprites().size()), c.sprites);
}

INSTANTIATE_TEST_SUITE_P(Bursts, SpriteBurstTest, ::testing::ValuesIn(kBursts),
                         [](const ::testing::TestParamInfo<BurstCase>& param) { return param.param.name; });

TEST_F(RewardBurstTest, TheLastSpriteLandsOnTheTargetWithTheChosenFace) {
    anim.PlayAnim({0, 0, 0}, {300, 600, 0}, 1, ERewardAnimIndex::ETick, 100, nullptr);
    ASSERT_EQ(anim.Sprites().size(), 1u);
    Scene::GameObject* sprite = anim.Sprites()[0].Get();
    auto* comp = sprite->GetComponent<Game::Vexa::Effect::RewardAnimComp>();
    ASSERT_NE(comp, nullptr);
    ASSERT_EQ(comp->sprites.size(), 3u);
    // ETick picks the third face of the component, index 2.
    EXPECT_EQ(comp->Image()->sprite(), comp->sprites[2]);
    // Just past the arrival at 600 ms, before the sprite has been released.
    loop.Advance(610);
    // The target is given in world space while the sprite's anchored position is relative to the
    // coin parent, so it has to be converted before comparing.
    const Core::Vector3 target = anim.CoinParent()->InverseTransformPoint({300, 600, 0});
    const auto* rect = dynamic_cast<Scene::RectTransform*>(&sprite->transform());
    EXPECT_NEAR(rect->anchoredPosition().x, target.x, 0.01f);
    EXPECT_NEAR(rect->anchoredPosition().y, target.y, 0.01f);
}

// Two bursts at once: the later one takes over the arrival callback and share for both, and the second
// burst after those reuses the released sprites before making new ones.
TEST_F(RewardBurstTest, BurstsShareTheirCallbackAndReuseReleasedSprites) {
    std::vector<int> first, second;
    anim.PlayAnim({0, 0, 0}, {300, 600, 0}, 40, ERewardAnimIndex::EPP, 100, [&](int32_t s) { first.push_back(s); });
    anim.PlayAnim({0, 0, 0}, {-300, 600, 0}, 7, ERewardAnimIndex::EAM, 100, [&](int32_t s) { second.push_back(s); });
    // 40 is limited to 20 sprites and 7 gives 7, so 27 are out.
    EXPECT_EQ(Active(), 27);
    loop.Advance(2500);
    EXPECT_TRUE(first.empty());
    // The share of the later burst, 7 / 7 = 1, replaces the first one's 40 / 20 = 2 for all 27
    // arrivals.
    EXPECT_EQ(second, std::vector<int>(27, 1));
    EXPECT_EQ(Active(), 0);
    auto face = std::make_shared<const Scene::Sprite>("reward_own", 96.f, 96.f);
    anim.PlayAnimBySpr({0, 0, 0}, {300, 600, 0}, 25, face, 100, nullptr);
    EXPECT_EQ(Active(), 20);
    // The 20 sprites of this burst come from the 27 released ones, so the list does not grow.
    EXPECT_EQ(anim.Sprites().size(), 27u);
    Scene::GameObject* sprite = anim.Sprites()[0].Get();
    EXPECT_EQ(sprite->GetComponent<Game::Vexa::Effect::RewardAnimComp>()->Image()->sprite(), face);
}

// -------------------------------------------------------------------------------------- circle burst

TEST_F(RewardBurstTest, TheCircleWaitsAfterTheFirstAndFifthSpriteThenSendsOneEvery50ms) {
    std::vector<int> shares;
    std::vector<int64_t> times;
    const int64_t start = Now();
    // Six sprites appear in steps: one, then four more after the first wait, then the last after
    // the second wait. The checks at 30, 75 and 140 ms fall between those steps.
    anim.PlayCircleAnim({0, 0, 0}, {300, 600, 0}, 6, ERewardAnimIndex::EPP, [&](int32_t share) {
        shares.push_back(share);
        times.push_back(Now() - start);
    }, {});
    EXPECT_EQ(Active(), 1);
    At(start, 30);
    EXPECT_EQ(Active(), 1);
    At(start, 75);
    EXPECT_EQ(Active(), 5);
    At(start, 140);
    EXPECT_EQ(Active(), 6);
    // The sends start after the second wait, 50 ms apart, each 0.5 s long.
    At(start, 1200);
    // The sound is played once per sprite sent.
    EXPECT_EQ(Sounds("pp_fly"), 6);
    EXPECT_EQ(shares, std::vector<int>(6, 1));
    ASSERT_EQ(times.size(), 6u);
    for (size_t i = 1; i < times.size(); ++i) {
        // The tolerance of 17 ms allows for about one frame, since arrivals are noticed only on
        // frames.
        EXPECT_NEAR(static_cast<double>(times[i] - times[i - 1]), 50, 17) << "arrival " << i;
    }
    EXPECT_NEAR(static_cast<double>(times[0]), 600, 35);
    EXPECT_EQ(Active(), 0);
}

// Cancelled while spreading: nothing is sent, the sprites taken stay out and a later burst makes new ones.
TEST_F(RewardBurstTest, ACancelledCircleLeavesItsSpritesOutAndCallsNothing) {
    Async::CancellationSource cts;
    int calls = 0;
    const int64_t start = Now();
    anim.PlayCircleAnim({0, 0, 0}, {300, 600, 0}, 20, ERewardAnimIndex::EPP, [&](int32_t) { ++calls; },
                        cts.Token());
    // At 75 ms five sprites are out and the second wait is still running, so the cancellation
    // comes before the first send.
    At(start, 75);
    ASSERT_EQ(Active(), 5);
    cts.Cancel();
    loop.Advance(2000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Sounds("pp_fly"), 0);
    EXPECT_EQ(Active(), 5);
    anim.PlayCircleAnim({0, 0, 0}, {300, 600, 0}, 1, ERewardAnimIndex::EAM, nullptr, {});
    // The five sprites left out are still active and cannot be reused, so the new burst creates a
    // sixth.
    EXPECT_EQ(anim.Sprites().size(), 6u);
}

// ---------------------------------------------------------------------------------------- coin bursts

// Two bursts at once rent 40 coins; each completes and every coin is back in the pool.
TEST_F(RewardBurstTest, TwoCoinBurstsAtOnceBothCompleteAndReturnEveryCoin) {
    // Count is the number of coins lying free in the pool, which the preload filled with enough
    // for one burst.
    ASSERT_EQ(anim.Pool()->Count(), RewardAnimManager::CoinCount);
    Scene::GameObject& target = Scene::GameObject::Create("Target");
    Async::Task<> a = Async::Start(anim.PlayCoinAnim({0, 0, 0}, {3, 5, 0}, Game::Effect::AnimType::PP, &target));
    Async::Task<> b = Async::Start(anim.PlayCoinAnim({0, 0, 0}, {-3, 5, 0}, Game::Effect::AnimType::AM, &target));
    loop.RunFrames(25);
    // Both bursts hold their coins now. The second found the pool short and had coins added, which
    // is why the pool ends at twice its first size.
    EXPECT_EQ(anim.Pool()->Count(), 0);
    ASSERT_TRUE(loop.RunUntil([&] { return a.IsDone() && b.IsDone(); }, 10000));
    a.Result();
    b.Result();
    EXPECT_EQ(anim.Pool()->Count(), 2 * RewardAnimManager::CoinCount);
    EXPECT_EQ(Sounds("pp_fly"), 2 * RewardAnimManager::CoinCount);
    // The target must be back at its normal scale once both bursts have finished with it.
    const Core::Vector3 scale = target.transform().localScale();
    EXPECT_EQ(scale.x, 1.f);
    EXPECT_EQ(scale.y, 1.f);
}

// The cancellable form's target goes while the coins are born: no coin flies, the burst still
// completes and returns them all.
TEST_F(RewardBurstTest, ACoinBurstWhoseTargetWentCompletesWithoutFlights) {
    Scene::GameObject& target = Scene::GameObject::Create("Target");
    Async::Task<> burst =
        Async::Start(anim.PlayCoinAnim({0, 0, 0}, {3, 5, 0}, Game::Effect::AnimType::FRAG, &target, false));
    // Few enough frames that the coins are still being born and none has set off.
    loop.RunFrames(5);
    Scene::GameObject::Destroy(&target);
    ASSERT_TRUE(loop.RunUntil([&] { return burst.IsDone(); }, 5000));
    burst.Result();
    EXPECT_EQ(Sounds("pp_fly"), 0);
    // The coins went back to the pool although none flew, and no extra ones were made.
    EXPECT_EQ(anim.Pool()->Count(), RewardAnimManager::CoinCount);
}

}  // namespace

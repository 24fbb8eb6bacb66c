/*
 * Tests the particle effects: a fireworks show that fires its children one after another at random
 * gaps, and the base effect with its stop callback and delayed action. Objects are built in code
 * and run on a loop that the test advances. The results are read from the particle systems that
 * play, the sounds noted by the fake audio and the log lines caught by the sink. A show starts
 * when its object is enabled, so the object is built inactive, configured and then switched on.
 */
#include "features/effect/EffFireworks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "features/effect/ABaseParEffect.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using Game::Vexa::Effect::ABaseParEffect;
using Game::Vexa::Effect::EffFireworks;
using Scene::GameObject;
using Scene::ParticleSystem;

class EffectFixture : public ::testing::Test {
protected:
    EffectFixture() {
        // A fixed seed repeats the same random values in each run, so a failure can be reproduced.
        Core::Randoms::SetCosmetic(std::make_shared<Core::Random>(11));
        services.Instance<Norvik::Extra::Audio::IAudio>(audio);
        // This publishes a pointer to a member of the fixture; the destructor resets it so that it
        // does not outlive the container.
        Norvik::Extra::Services::Use(&services);
        // Info lines carry the places that FiredByPlace reads; every other level goes to warnings.
        sink = Core::Log::AddSink([this](Core::LogLevel level, std::string_view text) {
            (level == Core::LogLevel::Info ? lines : warnings).emplace_back(text);
        });
    }
    ~EffectFixture() override { Norvik::Extra::Services::Use(nullptr); }

    int Sounds(const std::string& name) const {
        return static_cast<int>(std::count(audio->calls.begin(), audio->calls.end(), "sound " + name));
    }
    // The children fired so far, in order, read from the "par:==" lines of a show with random places.
    std::vector<int> FiredByPlace(int spacing) const {
        // Undoes the placement x = spacing * (j + 1) - 540, give or take 100. With spacing 270, x
        // = 330 gives 870 / 270 = 3.2, rounded to 3, so child 2. This needs half the spacing to
        // exceed 100: four children leave 135, while seven would leave 77 and could be taken for a
        // neighbour.
        std::vector<int> fired;
        for (const std::string& line : lines) {
            float x = 0;
            if (std::sscanf(line.c_str(), "par:==(%f,", &x) == 1) {
                fired.push_back(static_cast<int>(std::lround((x + 540.f) / static_cast<float>(spacing))) - 1);
            }
        }
        return fired;
    }

    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    App::Container services;
    std::shared_ptr<UiTest::FakeAudio> audio = std::make_shared<UiTest::FakeAudio>();
    std::vector<std::string> lines;
    std::vector<std::string> warnings;
    // Declared last, so it is destroyed before the two lists its handler writes to.
    Core::Subscription sink;
};

// ---------------------------------------------------------------------------------------- fireworks

struct ShowCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int children;
    bool autoRanPos;
    bool audio;
    int missing;  // the child without a particle system, -1 for none
};
// The first entry also serves the re-enabling test, which counts on its four children and its
// sound.
const ShowCase kShows[] = {
    {"FourChildrenAtRandomPlaces", 4, true, true, -1},
    {"SevenChildrenKeepTheirPlaces", 7, false, true, -1},
    {"Silent", 4, true, false, -1},
    {"NoChildren", 0, true, true, -1},
    {"AChildWithoutParticles", 4, true, true, 2},
};
// GoogleTest finds this through argument-dependent lookup and prints the name instead of the
// struct's raw bytes.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class FireworksTest : public EffectFixture, public ::testing::WithParamInterface<ShowCase> {
protected:
    // An inactive object with the children and the component; enabling it starts the show.
    EffFireworks& Make(const ShowCase& c) {
        GameObject& root = GameObject::Create("Fireworks");
        // On an active object the show could begin before the children and the two flags are in
        // place.
        root.SetActive(false);
        for (int i = 0; i < c.children; ++i) {
            GameObject& child = GameObject::Create("Child" + std::to_string(i), &root.transform());
            // x equals the index, so a child that was never moved is recognised by its place.
            child.transform().SetLocalPosition({static_cast<float>(i), 5, 0});
            if (i != c.missing) {
                auto* system = child.AddComponent<ParticleSystem>();
                // Longer than the longest wait, 300 * 6 + 50 = 1850 ms, so the first child still
                // plays when the last one has fired.
                system->SetDuration(10);
                // Only the show may start a system, or isPlaying would not prove that the child
                // was fired.
                system->SetPlayOnAwake(false);
            }
        }
        auto* fireworks = root.AddComponent<EffFireworks>();
        fireworks->IsAutoRanPos = c.autoRanPos;
        fireworks->IsAudio = c.audio;
        return *fireworks;
    }
    std::vector<int> Playing(EffFireworks& fireworks) {
        std::vector<int> playing;
        Scene::Transform& t = fireworks.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            auto* system = t.GetChild(i)->gameObject().GetComponent<ParticleSystem>();
            if (system != nullptr && system->isPlaying()) {
                playing.push_back(i);
            }
        }
        return playing;
    }
};

TEST_P(FireworksTest, EnablingFiresEveryChildOnceWithinTheGaps) {
    const ShowCase& c = GetParam();
    EffFireworks& fireworks = Make(c);
    fireworks.gameObject().SetActive(true);
    // n children fire within (n - 1) gaps of at most 299 ms.
    loop.Advance(300 * std::max(0, c.children - 1) + 50);
    // When a child lacks particles, the random order decides how many fire before its turn, so the
    // count is taken from the systems that play.
    const int fired = c.missing < 0 ? c.children : static_cast<int>(Playing(fireworks).size());
    if (c.missing < 0) {
        EXPECT_EQ(static_cast<int>(Playing(fireworks).size()), c.children);
    } else {
        // The show ends at the child without particles, whenever its turn comes.
        EXPECT_LT(fired, c.children);
        EXPECT_FALSE(warnings.empty());
    }
    EXPECT_EQ(Sounds(EffFireworks::Sound), c.audio ? fired : 0);
    Scene::Transform& t = fireworks.transform();
    // The second condition keeps the childless show away from the division below.
    if (c.autoRanPos && c.children > 0) {
        // Four children give 1080 / 4 = 270, so child 0 belongs within 100 of 270 - 540 = -270.
        const int spacing = 1080 / c.children;
        std::vector<int> order = FiredByPlace(spacing);
        ASSERT_EQ(static_cast<int>(order.size()), fired);
        for (int j : order) {
            ASSERT_GE(j, 0);
            ASSERT_LT(j, c.children);
            const Core::Vector3 p = t.GetChild(j)->localPosition();
            EXPECT_GE(p.x, static_cast<float>(spacing * (j + 1) - 540 - 100)) << "child " << j;
            EXPECT_LT(p.x, static_cast<float>(spacing * (j + 1) - 540 + 100)) << "child " << j;
            EXPECT_LE(std::abs(p.y), 800.f) << "child " << j;
        }
        // The firing order is random; sorting puts a child that fired twice side by side, where
        // adjacent_find sees it.
        std::sort(order.begin(), order.end());
        EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end()) << "a child fired twice";
    } else {
        // No place line is expected, so the spacing passed here only has to be nonzero.
        EXPECT_TRUE(FiredByPlace(250).empty());
        for (int i = 0; i < t.childCount(); ++i) {
            EXPECT_EQ(t.GetChild(i)->localPosition().x, static_cast<float>(i));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shows, FireworksTest, ::testing::ValuesIn(kShows),
                         [](const ::testing::TestParamInfo<ShowCase>& param) { return param.param.name; });

// This is not a parameterised test, so GetParam cannot be used and the case is passed by hand.
TEST_F(FireworksTest, ReEnablingStartsANewShowAndTheBasePlayFiresNothing) {
    EffFireworks& fireworks = Make(kShows[0]);
    fireworks.gameObject().SetActive(true);
    // Three gaps of at most 299 ms end by 897 ms, so all four children have fired.
    loop.Advance(1000);
    ASSERT_EQ(Sounds(EffFireworks::Sound), 4);
    // Its own object has no particle system: the callback form neither plays nor calls back.
    int calls = 0;
    fireworks.Play([&](GameObject&) { ++calls; });
    fireworks.Stop(true);
    loop.Advance(1000);
    EXPECT_EQ(Sounds(EffFireworks::Sound), 4);
    EXPECT_EQ(calls, 0);
    // A show starts on the change to enabled, so the object has to go off first. Four more sounds
    // make eight.
    fireworks.gameObject().SetActive(false);
    fireworks.gameObject().SetActive(true);
    loop.Advance(1000);
    EXPECT_EQ(Sounds(EffFireworks::Sound), 8);
}

// ------------------------------------------------------------------------------------- plain effect

TEST_F(EffectFixture, APlainEffectCallsBackWithItsObjectOnEveryStop) {
    GameObject& object = GameObject::Create("Effect");
    auto* system = object.AddComponent<ParticleSystem>();
    // The system emits for 0.5 s and its last particles live 0.2 s more, so it stops by about 0.7
    // s, within the 800 ms advanced below.
    system->SetDuration(0.5f);
    system->SetLoop(false);
    system->SetStartLifetime(0.2f);
    system->SetPlayOnAwake(false);
    // The effect learns of the stop through this action; without it the callback would not run.
    system->SetStopAction(Scene::ParticleStopAction::Callback);
    auto* effect = object.AddComponent<ABaseParEffect>();
    std::vector<GameObject*> first, second;
    effect->Play([&](GameObject& o) { first.push_back(&o); });
    loop.Advance(800);
    EXPECT_EQ(first, std::vector<GameObject*>{&object});
    // Stopped early and played again without a callback: the stored one runs each time.
    effect->Play();
    loop.Advance(100);
    // Stopped 100 ms in; the next 300 ms outlast the 0.2 s a particle lives, and the stored
    // callback brings the count to two.
    effect->Stop(false);
    loop.Advance(300);
    EXPECT_EQ(first.size(), 2u);
    // A new callback replaces the stored one: first stays at two and second gets the single stop.
    effect->Play([&](GameObject& o) { second.push_back(&o); });
    loop.Advance(800);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 1u);
}

// The delayed action runs after its game time, as a routine that deactivating the object ends.
TEST_F(EffectFixture, TheDelayedActionWaitsGameTimeAndEndsWithTheObjectsDeactivation) {
    GameObject& object = GameObject::Create("Effect");
    auto* effect = object.AddComponent<ABaseParEffect>();
    int ran = 0;
    // StartDelay hands back a routine that runs only once the object's own runner starts it. At
    // 400 ms the action has not run, at 600 ms it has.
    effect->Routines().Start(effect->StartDelay(0.5f, [&] { ++ran; }));
    loop.Advance(400);
    EXPECT_EQ(ran, 0);
    loop.Advance(200);
    EXPECT_EQ(ran, 1);
    effect->Routines().Start(effect->StartDelay(0.5f, [&] { ++ran; }));
    loop.Advance(100);
    // Switched off with about 0.4 s to go and on again at once: the routine is dropped, not
    // paused, so the next 1000 ms bring no second run.
    object.SetActive(false);
    object.SetActive(true);
    loop.Advance(1000);
    EXPECT_EQ(ran, 1);
}

}  // namespace

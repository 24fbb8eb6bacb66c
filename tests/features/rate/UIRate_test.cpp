/*
 * Checks the rating prompt from star click to review launch, together with the controller that
 * fetches review information. Clicks on the opened screen write the rating into the shared entity,
 * and submit acts on that stored value, so a rating left by an earlier run counts too. The
 * controller asks for its information soon after it is created and spends it on the first launch.
 * Tests therefore create the controller and run frames before they expect a launch to carry
 * anything. A scripted review manager records the requests and launches.
 */
#include <gtest/gtest.h>

#include "support/GameDataFolder.h"
#include "tests/game/ui/ScreenFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/FeatureScreens.h"
#include "features/rate/RateController.h"
#include "features/rate/RateEntity.h"
#include "features/rate/UIRate.h"
#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "game/stage/BoardFakes.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"
#include "platform/native/ReviewManager.h"

namespace {

// The star number, 1 to 5, is appended directly to this path; Filled then adds the name of the
// fill child.
constexpr const char* kStars = "UIRoot/UIRate/Panel/Stars/Star";

class RateTest : public TestSupport::GameDataFolder, public UiTest::ScreenFixture {
protected:
    // The entity manager must be in the services before the prompt opens, so that the screen and
    // Rate() work on the same rating entity.
    RateTest() {
        Game::RegisterFeatureScreens();
        services.Instance<Norvik::Extra::Persist::IEntity>(entities);
    }
    std::shared_ptr<Game::RateEntity> Rate() { return entities->Get<Game::RateEntity>(); }
    bool Open() { return ScreenFixture::Open<Game::UIRate>() != nullptr; }
    bool IsOpen() { return ui->IsExistUI("UIRate", true); }
    // Also false when the fill object is not found, so a false result alone does not show that the
    // star exists.
    bool Filled(int star) {
        Scene::GameObject* fill = Find(std::string(kStars) + std::to_string(star) + "/Fill");
        return fill != nullptr && fill->activeSelf();
    }

    // Being declared first, the capture already runs while the members below are built.
    Core::LogCapture log;
    std::shared_ptr<Norvik::Extra::Persist::EntityManager> entities =
        std::make_shared<Norvik::Extra::Persist::EntityManager>(
            std::make_shared<Norvik::Extra::Persist::PersistManager>());
    std::shared_ptr<Native::ScriptedReviewManager> review = std::make_shared<Native::ScriptedReviewManager>();
};

// Stars clicked (1 to 5) then submit: what is stored, whether the prompt closes and the review launches.
struct RatingCase {
    const char* name;
    int stored;  // the rating of an earlier run
    std::vector<int> clicks;
    // The rating expected after the clicks, read before submit.
    int rateCount;
    bool closes;
    bool reviewed;
    // Stars expected to show their fill after the clicks. A stored rating alone fills none when
    // the prompt opens.
    std::vector<int> filled;
};
// The review launches for 5 and 4; 3 and 2 only close the prompt, and 0 leaves it open.
const RatingCase kRatings[] = {
    {"FiveStars", 0, {5}, 5, true, true, {1, 2, 3, 4, 5}},
    {"ThreeStars", 0, {3}, 3, true, false, {1, 2, 3}},
    {"NoStar", 0, {}, 0, false, false, {}},
    // Stars beyond the last click keep their images.
    {"FiveThenTwo", 0, {5, 2}, 2, true, false, {1, 2, 3, 4, 5}},
    {"FourFromAnEarlierRun", 4, {}, 4, true, true, {}},
};

class RatingTest : public RateTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingTest, SubmitActsOnTheStoredRating) {
    const RatingCase& c = GetParam();
    Game::RateController::Create(review);
    // Lets the request for review information finish, so that the launch after submit can carry
    // it.
    loop.RunFrames(2);
    if (c.stored != 0) {
        // SetRateCount takes a zero-based star and stores one more: passing 3 gives the stored
        // rating 4.
        Rate()->SetRateCount(c.stored - 1);
    }
    ASSERT_TRUE(Open());
    for (int star : c.clicks) {
        ASSERT_NE(Click(std::string(kStars) + std::to_string(star)), nullptr);
    }
    EXPECT_EQ(Rate()->RateCount, c.rateCount);
    for (int star = 1; star <= 5; ++star) {
        const bool filled = std::find(c.filled.begin(), c.filled.end(), star) != c.filled.end();
        EXPECT_EQ(Filled(star), filled) << "star " << star;
    }
    ASSERT_NE(Click("UIRoot/UIRate/Panel/BtnSubmit"), nullptr);
    loop.RunFrames(2);
    EXPECT_EQ(IsOpen(), !c.closes);
    // Must stop the test on a mismatch, because the next check indexes the first launch.
    ASSERT_EQ(review->Launches().size(), c.reviewed ? 1u : 0u);
    if (c.reviewed) {
        EXPECT_EQ(review->Launches()[0], Native::ReviewInfo{"scripted"});
    }
}

INSTANTIATE_TEST_SUITE_P(Ratings, RatingTest, ::testing::ValuesIn(kRatings),
                         [](const ::testing::TestParamInfo<RatingCase>& param) { return param.param.name; });

// Follows one piece of review information: requested once, used by the first launch, absent from
// the second, which still goes out.
TEST_F(RateTest, ReviewInformationIsAskedOnceAndSpentByTheFirstLaunch) {
    // No controller yet: nothing to launch.
    Game::RateController::StartRate();
    EXPECT_EQ(review->Requests(), 0);

    Game::RateController& controller = Game::RateController::Create(review);
    EXPECT_EQ(&Game::RateController::Create(review), &controller) << "one controller for the run";
    loop.RunFrames(2);
    EXPECT_EQ(review->Requests(), 1);
    EXPECT_TRUE(controller.HasReviewInfo());

    Game::RateController::StartRate();
    loop.RunFrames(2);
    EXPECT_FALSE(controller.HasReviewInfo());
    Game::RateController::StartRate();
    loop.RunFrames(2);
    const std::vector<std::optional<Native::ReviewInfo>> launches{Native::ReviewInfo{"scripted"}, std::nullopt};
    EXPECT_EQ(review->Launches(), launches);
    // Comes from the second launch, which had no information left. The prefix "1 Rate Error" in
    // the next check belongs to a failed request, and none failed here.
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "Rate Error : ErrorLaunchingFlow"));
    EXPECT_FALSE(log.Contains(Core::LogLevel::Error, "1 Rate Error"));
}

TEST_F(RateTest, TheRatePPRoutineSendsItsCashEventTwoFramesLater) {
    Game::RateController& controller = Game::RateController::Create(review);
    auto fx = std::make_shared<BoardTest::FakeFX>();
    Async::Task<> routine = Async::Start(controller.SendRatePP(fx));
    loop.RunFrame();
    EXPECT_TRUE(fx->events.empty()) << "not in the first frame";
    loop.RunFrame();
    EXPECT_EQ(fx->events, (std::vector<std::string>{"PayPal:RatePP"}));
    EXPECT_TRUE(routine.IsDone());
}

TEST_F(RateTest, AFailedRequestIsLoggedAndTheLaunchGoesWithoutInformation) {
    // The failing answer has to be set before Create, since creation leads to the request.
    review->SetRequestAnswer({Native::ReviewErrorCode::StoreNotFound, std::nullopt});
    Game::RateController::Create(review);
    loop.RunFrames(2);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "1 Rate Error : StoreNotFound"));
    Game::RateController::StartRate();
    loop.RunFrames(2);
    ASSERT_EQ(review->Launches().size(), 1u);
    EXPECT_EQ(review->Launches()[0], std::nullopt);
}

}  // namespace

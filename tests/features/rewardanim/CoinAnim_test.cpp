/*
 * Checks the coin's logo spin: one turn of -12 degrees at the call and one per frame after it,
 * sixty in total, ended early by deactivation. The fixture starts the component first, and the
 * tests read the angle after counted frames.
 */
#include "features/rewardanim/CoinAnim.h"

#include <gtest/gtest.h>

#include "platform/scene/Transform.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

class CoinSpinTest : public UiTest::ScreenFixture {
protected:
    CoinSpinTest() {
        Scene::GameObject& coinObject = Scene::GameObject::Create("Coin");
        logo = &Scene::GameObject::Create("Logo", &coinObject.transform()).transform();
        coin = coinObject.AddComponent<Game::Effect::CoinAnim>();
        coin->logo = logo;
        loop.RunFrames(2);  // awake and started
    }
    float Y() const { return logo->localEulerAngles().y; }

    Scene::Transform* logo = nullptr;
    Game::Effect::CoinAnim* coin = nullptr;
};

TEST_F(CoinSpinTest, TurnsOncePerFrameFromTheCallForSixtyTurns) {
    coin->PlayImageAnim();
    EXPECT_NEAR(Y(), -12.f, 0.01f) << "the first turn is made at the call";
    loop.RunFrames(1);
    EXPECT_NEAR(Y(), -24.f, 0.01f);
    // 1 + 1 + 57 = 59 turns; 708 - 360 leaves 348 degrees.
    loop.RunFrames(57);  // 59 turns: 708 degrees
    EXPECT_NEAR(Y(), -348.f, 0.05f);
    // The sixtieth turn completes 720 degrees, two full circles, which reads as 0.
    loop.RunFrames(1);
    EXPECT_NEAR(Y(), 0.f, 0.05f);
    loop.RunFrames(3);
    EXPECT_NEAR(Y(), 0.f, 0.05f) << "no turn after the sixtieth";
}

TEST_F(CoinSpinTest, StopsWhenTheCoinIsDeactivatedAndDoesNotResume) {
    coin->PlayImageAnim();
    loop.RunFrames(4);
    coin->gameObject().SetActive(false);
    const float stopped = Y();
    // Five turns: one at the call and four in the frames.
    EXPECT_NEAR(stopped, -60.f, 0.01f);
    coin->gameObject().SetActive(true);
    loop.RunFrames(5);
    EXPECT_NEAR(Y(), stopped, 0.01f);
    coin->gameObject().SetActive(false);
    coin->PlayImageAnim();  // refused while inactive
    EXPECT_NEAR(Y(), stopped, 0.01f);
}

}  // namespace

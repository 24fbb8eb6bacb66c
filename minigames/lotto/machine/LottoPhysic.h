#pragma once
// LottoPhysic: the lottery machine's driver. It plays a draw that is already made: the balls of the
// numbers min..max tumble in the drum (the winners dropped in last), and each RollOnce releases the next
// winning number's ball through the exit. Balls are kept for reuse while the machine lives: a second
// draw creates no new ones.
//
// One draw: StartLotto; wait for IsCreateComplete; six times RollOnce, RecycleBall, RollSpecial (after
// the fifth release the drum turns red for the colour number); StopLotto. The machine's tasks end with
// it (its destroy token).

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Physics {
class Layers;
}

namespace Game::Lotto {

class LottoPhyBall;
class LottoPhyCircle;
class LottoPhyRod;

class LottoPhysic : public Scene::Component {
public:
    // Template fields: the balls' parent in the drum, and a released ball's (the root canvas's space).
    Scene::Transform* BallParent = nullptr;
    Scene::Transform* FrontBallParent = nullptr;

    // Names "UIBall" and "UIRewardBall" (scene layers 8 and 9) when they are not named yet. Start-up.
    static void DefineLayers();
    // Balls in the drum meet everything but released balls; a released ball meets only its own layer
    // (the landing piece under the exit). Applied to the current physics scene when the machine awakes.
    static void SetCollisions(Physics::Layers& layers);

    // Prepares the drum and the rod and starts dropping ballNum balls in, without waiting. rewardNums:
    // the five normal numbers, then the colour number.
    void StartLotto(int ballNum, std::vector<int> rewardNums, int min, int max);
    bool IsCreateComplete() const { return _isCreateComplete; }
    // Releases the next winning number's ball and returns the number once it has landed and faded;
    // -1 when none is left.
    Async::Task<int> RollOnce();
    // With only the colour number left: hides every ball in the drum.
    Async::Task<> RecycleBall();
    // With only the colour number left: drops every ball in again, red, the colour ball first.
    Async::Task<> RollSpecial();
    // Hides every ball for reuse and stops the rod.
    void StopLotto();
    // The balls beside the winners: the numbers min..max not among rewardNums, shuffled, the first
    // ballNum - 6 of them (all of them when fewer are left).
    static std::vector<int> RandomOther(int ballNum, const std::vector<int>& rewardNums, int min, int max);

    // Balls in the drum, in creation order, with their numbers.
    const std::vector<std::pair<int, LottoPhyBall*>>& ActiveBalls() const { return _activePhyBall; }
    size_t RecycledCount() const { return _recyclePhyBall.size(); }

    // Fields: "BallParent", "FrontBallParent" (object paths).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void Awake() override;

private:
    Async::Task<> CreatePhyBall(int ballNum, std::vector<int> rewardNums, int min, int max, float bounciness,
                                float friction);
    Core::Vector3 DropPoint() const;
    LottoPhyBall* TakeBall();

    LottoPhyBall* lottoPhyBall = nullptr;
    LottoPhyCircle* lottoPhyCircle = nullptr;
    LottoPhyRod* lottoPhyRod = nullptr;
    std::vector<std::pair<int, LottoPhyBall*>> _activePhyBall;
    std::deque<LottoPhyBall*> _recyclePhyBall;
    std::deque<int> _rewardNums;
    bool _isCreateComplete = false;
};

}  // namespace Game::Lotto

/*
 * Runs a draw from the first ball dropped to the last one put away. StartLotto readies drum and
 * rod and starts CreatePhyBall, which queues the winning numbers in _rewardNums and lists the
 * dropped balls in _activePhyBall. Each RollOnce takes one number from the queue and releases its
 * ball. When a single number is left, RecycleBall clears the drum and RollSpecial drops the same
 * balls again in red. StopLotto moves what remains to _recyclePhyBall, from which TakeBall serves
 * the next draw.
 */
#include "minigames/lotto/machine/LottoPhysic.h"

#include <algorithm>
#include <string>

#include "minigames/lotto/machine/LottoPhyBall.h"
#include "minigames/lotto/machine/LottoPhyCircle.h"
#include "minigames/lotto/machine/LottoPhyRod.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Transform.h"

namespace Game::Lotto {

namespace {
constexpr float kBallBounciness = 0.84f;
constexpr float kBallFriction = 0.1f;
constexpr float kSpecialFriction = 0.05f;
constexpr float kRodTurn = 1.8f;
// Winning numbers in a draw, taken off the ball count to get the number of fillers.
constexpr int kWinningEntries = 6;

int RandomDropDelay() {
    return Core::Randoms::Cosmetic().Range(10, 444);
}

Core::Vector3 Scatter(Core::Vector3 at) {
    // A random point within 50 units, so balls do not all fall along one line.
    const Core::Vector2 p = Core::Randoms::Cosmetic().InsideUnitCircle() * 50.f;
    return {at.x + p.x, at.y + p.y, at.z};
}
}  // namespace

void LottoPhysic::DefineLayers() {
    // A negative index means the name is unknown; an existing layer keeps its index.
    if (Scene::LayerMask::NameToLayer("UIBall") < 0) {
        Scene::LayerMask::Define(8, "UIBall");
    }
    if (Scene::LayerMask::NameToLayer("UIRewardBall") < 0) {
        Scene::LayerMask::Define(9, "UIRewardBall");
    }
}

void LottoPhysic::SetCollisions(Physics::Layers& layers) {
    DefineLayers();
    const int ball = Scene::LayerMask::NameToLayer("UIBall");
    const int reward = Scene::LayerMask::NameToLayer("UIRewardBall");
    for (int other = 0; other < Physics::Layers::kCount; ++other) {
        // Released balls meet only their own layer, so they drop past the drum, the rod and the
        // balls still tumbling.
        layers.SetCollision(reward, other, other == reward);
    }
    layers.SetCollision(ball, ball, true);
}

void LottoPhysic::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"BallParent", "FrontBallParent"}, "LottoPhysic");
    if (Scene::GameObject* o = context.ReadObject(fields, "BallParent")) {
        BallParent = &o->transform();
    }
    if (Scene::GameObject* o = context.ReadObject(fields, "FrontBallParent")) {
        FrontBallParent = &o->transform();
    }
}

void LottoPhysic::Awake() {
    if (Physics::PhysicsScene* physics = Physics::PhysicsScene::Current()) {
        SetCollisions(physics->GetWorld().GetLayers());
    }
    lottoPhyBall = gameObject().GetComponentInChildren<LottoPhyBall>(true);
    lottoPhyCircle = gameObject().GetComponentInChildren<LottoPhyCircle>(true);
    lottoPhyRod = gameObject().GetComponentInChildren<LottoPhyRod>(true);
}

Core::Vector3 LottoPhysic::DropPoint() const {
    const Core::Vector3 drum = lottoPhyCircle ? lottoPhyCircle->transform().localPosition() : Core::Vector3{};
    // This is 250 above the drum's centre in the drum's local space, yet it is used as a local
    // position under BallParent, so the two spaces must agree.
    return {drum.x, drum.y + 250.f, drum.z};
}

void LottoPhysic::StartLotto(int ballNum, std::vector<int> rewardNums, int min, int max) {
    // Later steps use these pointers unchecked, so a machine with a part missing never starts.
    if (!lottoPhyBall || !lottoPhyCircle || !lottoPhyRod || !BallParent || !FrontBallParent) {
        Core::Log::Error("LottoPhysic: the machine lacks its ball, drum, rod or ball parents");
        return;
    }
    lottoPhyCircle->InitPhy(0.f, 0.05f);
    lottoPhyRod->InitPhy(0.f, 0.f);
    lottoPhyRod->StartRotate(kRodTurn);
    Tasks().Start(CreatePhyBall(ballNum, std::move(rewardNums), min, max, kBallBounciness, kBallFriction));
}

LottoPhyBall* LottoPhysic::TakeBall() {
    if (!_recyclePhyBall.empty()) {
        LottoPhyBall* ball = _recyclePhyBall.front();
        _recyclePhyBall.pop_front();
        // A released ball was left under FrontBallParent and has to come back before its local
        // position is set.
        ball->transform().SetParent(BallParent, true);
        return ball;
    }
    return LottoPhyBall::CreateCopy(*lottoPhyBall, *BallParent);
}

std::vector<int> LottoPhysic::RandomOther(int ballNum, const std::vector<int>& rewardNums, int min, int max) {
    std::vector<int> others;
    // The range includes max, and winning numbers are left out so that no filler can be mistaken
    // for one.
    for (int n = min; n <= max; ++n) {
        if (std::find(rewardNums.begin(), rewardNums.end(), n) == rewardNums.end()) {
            others.push_back(n);
        }
    }
    Core::IRandom& random = Core::Randoms::Cosmetic();
    // Fisher-Yates shuffle: each slot from the back swaps with one at or before it, so the cut
    // below keeps a random choice.
    for (size_t i = others.size(); i > 1; --i) {
        std::swap(others[i - 1], others[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    }
    // For 40 balls from 0 to 59 with six distinct winners, 54 numbers remain and 34 are kept. The
    // limits give no fillers for a count below six and never lengthen the list.
    others.resize(std::min(others.size(), static_cast<size_t>(std::max(0, ballNum - kWinningEntries))));
    return others;
}

// Takes the numbers by value because the coroutine outlives the StartLotto call that passed them.
Async::Task<> LottoPhysic::CreatePhyBall(int ballNum, std::vector<int> rewardNums, int min, int max,
                                         float bounciness, float friction) {
    const Async::CancellationToken token = DestroyToken();
    const Core::Vector3 drop = DropPoint();
    _rewardNums.assign(rewardNums.begin(), rewardNums.end());
    std::vector<int> order = RandomOther(ballNum, rewardNums, min, max);
    // Winners go in last, in draw order, so the final one ends at the back of _activePhyBall;
    // RollSpecial relies on that.
    order.insert(order.end(), rewardNums.begin(), rewardNums.end());
    for (int number : order) {
        LottoPhyBall* ball = TakeBall();
        _activePhyBall.emplace_back(number, ball);
        ball->StartPhy(std::to_string(number), Scatter(drop), bounciness, friction);
        co_await Async::Delay(RandomDropDelay(), token);
    }
    // The template ball was only the model for copies, so it is hidden once the drum is full.
    lottoPhyBall->Recycle();
    _isCreateComplete = true;
}

// Gives the next winning number once its ball has landed and faded, or -1 when none is left. A
// number without a ball is returned at once.
Async::Task<int> LottoPhysic::RollOnce() {
    if (_rewardNums.empty()) {
        co_return -1;
    }
    const int n = _rewardNums.front();
    _rewardNums.pop_front();
    auto it = std::find_if(_activePhyBall.begin(), _activePhyBall.end(),
                           [n](const auto& entry) { return entry.first == n; });
    if (it == _activePhyBall.end()) {
        co_return n;
    }
    LottoPhyBall* ball = it->second;
    const Async::CancellationToken token = DestroyToken();
    // Drum and parent need no check here: the queue is filled by CreatePhyBall, which StartLotto
    // starts only after testing both.
    co_await ball->BecomeRewardBall(lottoPhyCircle->GetExitPos(*FrontBallParent), *FrontBallParent);
    // BecomeRewardBall has already parked the ball, so it can be handed out again. Entries are
    // removed by ball, not by number: if 12 was drawn twice, the second 12 stays for its own roll.
    _recyclePhyBall.push_back(ball);
    // The awaited release may have let other entries move: look the ball up again.
    std::erase_if(_activePhyBall, [ball](const auto& entry) { return entry.second == ball; });
    co_await Async::DelayFrames(3, token);
    co_return n;
}

Async::Task<> LottoPhysic::RecycleBall() {
    const Async::CancellationToken token = DestroyToken();
    co_await Async::DelayFrames(3, token);
    // One number left means only the last ball is still to come. The balls are parked but stay in
    // _activePhyBall, because RollSpecial drops those same entries again.
    if (_rewardNums.size() == 1) {
        for (auto& [number, ball] : _activePhyBall) {
            ball->Recycle();
        }
    }
    co_await Async::DelayFrames(3, token);
}

Async::Task<> LottoPhysic::RollSpecial() {
    if (_rewardNums.size() != 1) {
        co_return;
    }
    const Async::CancellationToken token = DestroyToken();
    const Core::Vector3 drop = DropPoint();
    // Copied because the list may change during the delays. Reversed, it starts with the ball
    // added last, the one for the remaining number, which gives it the most time in the drum.
    const std::vector<std::pair<int, LottoPhyBall*>> balls(_activePhyBall.rbegin(), _activePhyBall.rend());
    for (const auto& [number, ball] : balls) {
        ball->StartSpecial(Scatter(drop), kBallBounciness, kSpecialFriction);
        co_await Async::Delay(RandomDropDelay(), token);
    }
}

// Unlike RecycleBall, this also hands the balls to the pool and empties the list, so the next draw
// reuses them.
void LottoPhysic::StopLotto() {
    for (auto& [number, ball] : _activePhyBall) {
        ball->Recycle();
        _recyclePhyBall.push_back(ball);
    }
    _activePhyBall.clear();
    if (lottoPhyRod) {
        lottoPhyRod->StopRotate();
    }
    _isCreateComplete = false;
}

}  // namespace Game::Lotto

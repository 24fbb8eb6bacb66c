/*
 * Plays a tile's animations as tweens plus timed waits, and keeps them from colliding or outliving
 * the tile's stay on the board. A typical animation first calls Prelude to stop the endless hint
 * and selection pulses, then claims its flag with Enter, starts its tweens, waits, and gives the
 * flag back through Leave. The flags in _state let different kinds overlap but not the same kind
 * twice. OnBeforeReturn raises _epoch, and a body that wakes to another value than it saved leaves
 * grade, face and flags alone. Awake must have found the parts before a return or an animation
 * that uses the outline.
 */
#include "game/node/Node.h"

#include <cmath>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SortingGroup.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Game {

using Core::Vector3;

namespace {

constexpr float Seconds(int ms) {
    return static_cast<float>(ms) / 1000.0f;
}

// Tweens on scene components are keyed by the component as a scene object.
void KillOf(const Scene::Object& target) {
    Tween::Kill(static_cast<const void*>(&target));
}

// Awaits a tween; OperationCanceled when token falls meanwhile (the tile is being destroyed).
Async::Task<> AwaitTween(Tween::Handle tween, Async::CancellationToken token) {
    co_await tween.AwaitForCompletion(token);
    // The await also ends when the token falls, so this check is what tells a finished tween from
    // a destroyed tile; throwing stops the caller before it touches the tile.
    if (token.IsCancellationRequested()) {
        throw Async::OperationCanceled();
    }
}

}  // namespace

void Node::RegisterType() {
    if (!Scene::ComponentRegistry::IsRegistered("Node")) {
        Scene::ComponentRegistry::Register<Node>("Node");
    }
}

void Node::Awake() {
    _bkg = gameObject().GetComponent<Scene::SpriteRenderer>();
    _sortingGroup = gameObject().GetComponent<Scene::SortingGroup>();
    // The outline has to be the first child in the template. A part that is not found stays null,
    // so HasParts must hold before the tile is animated or returned.
    if (transform().childCount() > 0) {
        _outline = transform().GetChild(0)->gameObject().GetComponent<Scene::SpriteRenderer>();
    }
}

int32_t Node::GetInstanceID() const {
    return gameObject().GetInstanceID();
}

Vector3 Node::Position() const {
    return transform().position();
}

Core::Color Node::Color() const {
    return _bkg != nullptr ? _bkg->color() : Core::Color{1, 1, 1, 1};
}

// Grade 11 gives 2048, grade 0 gives 1.
double Node::Score() const {
    return std::pow(2.0, _p);
}

int Node::SortingOrder() const {
    return _sortingGroup != nullptr ? _sortingGroup->sortingOrder() : 0;
}

void Node::Show(int p, NodeSprite sprite) {
    _p = p;
    _bkg->SetSprite(std::move(sprite));
}

void Node::Show(ENodeState kind, int p, NodeSprite sprite) {
    _nodeState = kind;
    Show(p, std::move(sprite));
}

// ------------------------------------------------------------------------------------------ helpers

void Node::KillTweens() {
    KillOf(transform());
    KillOf(*_outline);
    KillOf(_outline->transform());
}

void Node::HideOutline() {
    _outline->SetColor({1, 1, 1, 0});
}

// Runs before an animation starts its own tweens: both undo calls use KillTweens, which would stop
// those too. The zero duration snaps the scale to 1 and the outline to clear, where a timed
// unselect would leave a scale tween competing with the new one.
void Node::Prelude() {
    if (NodeExtend::Equal(_state, NState::Hit)) {
        DoUnHitTween();
    }
    if (NodeExtend::Equal(_state, NState::Select)) {
        DoUnselectTween(0);
    }
}

bool Node::Enter(NState flag) {
    if (NodeExtend::Equal(_state, flag)) {
        return false;
    }
    NodeExtend::Add(_state, flag);
    return true;
}

void Node::Leave(NState flag, uint32_t epoch) {
    // A return during the wait has already cleared the flags, and a tile rented again may hold the
    // same flag for a new animation, which the old one must not clear. Saved 3, now 4: nothing
    // happens.
    if (epoch == _epoch) {
        NodeExtend::Remove(_state, flag);
    }
}

Async::Task<> Node::Wait(int ms) {
    return Async::Delay(ms, DestroyToken());
}

// With bound 20 the steps draw from Range(1, 20) and Range(-19, 2) in turn. Six of the seven slots
// are filled; the last stays 0 and brings the tile upright, so the sequence lasts 7 * t.
Tween::Sequence Node::Swing(int bound, float t) {
    Core::IRandom& random = Core::Randoms::Cosmetic();
    float angles[7] = {};
    for (int i = 0; i < 6; ++i) {
        // Even steps lean one way, odd steps the other: a swing that settles upright.
        angles[i] = static_cast<float>(i % 2 == 0 ? random.Range(1, bound) : random.Range(-(bound - 1), 2));
    }
    Tween::Sequence sequence = Tween::NewSequence();
    for (float angle : angles) {
        sequence.Append(Tween::LocalRotate(transform(), {0, 0, angle}, t));
    }
    sequence.SetLink(gameObject());
    return sequence;
}

// ---------------------------------------------------------------------------------------- selection

void Node::DoSelectTween(int duration) {
    // The pulses loop without end, so a second start would stack another pair on the tile.
    if (!Enter(NState::Select)) {
        return;
    }
    Tween::Scale(transform(), 1.1f, Seconds(duration)).SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Yoyo);
    Tween::Fade(*_outline, 1.0f, Seconds(duration)).SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Yoyo);
}

void Node::DoUnselectTween(int duration) {
    if (!NodeExtend::Equal(_state, NState::Select)) {
        return;
    }
    NodeExtend::Remove(_state, NState::Select);
    // Kill first: a live loop would write its own scale and alpha over the values set below.
    KillTweens();
    if (duration <= 0) {
        transform().SetLocalScale(Vector3::one());
        Core::Color c = _outline->color();
        c.a = 0;
        _outline->SetColor(c);
        return;
    }
    Tween::Scale(transform(), 1.0f, Seconds(duration));
    Tween::Fade(*_outline, 0.0f, Seconds(duration));
}

void Node::DoSelectWrongTween(int duration) {
    // The flag outlasts the shake: DoUnselectWrongTween or the return reset clears it, and until
    // then further calls do nothing.
    if (!Enter(NState::SelectWrong)) {
        return;
    }
    Tween::ShakePosition(transform(), Seconds(duration), {0.1f, 0.1f, 0}, 100, 45, true);
}

void Node::DoUnselectWrongTween() {
    NodeExtend::Remove(_state, NState::SelectWrong);
}

void Node::DoHitTween(Vector3 targetScale, int duration) {
    if (!Enter(NState::Hit)) {
        return;
    }
    Tween::Scale(transform(), targetScale, Seconds(duration))
        .SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Yoyo);
}

void Node::DoUnHitTween() {
    if (!NodeExtend::Equal(_state, NState::Hit)) {
        return;
    }
    KillTweens();
    transform().SetLocalScale(Vector3::one());
    HideOutline();
    NodeExtend::Remove(_state, NState::Hit);
}

// -------------------------------------------------------------------------------------------- merge

Async::Task<> Node::DoMergeReturnTween(Vector3 targetPos, Vector3 targetScale, int duration) {
    Prelude();
    if (!Enter(NState::Merge)) {
        co_return;
    }
    const uint32_t epoch = _epoch;
    Tween::LocalMove(transform(), targetPos, Seconds(duration)).SetEase(Tween::Ease::InSine);
    Tween::Scale(transform(), targetScale, Seconds(duration)).SetEase(Tween::Ease::InSine);
    HideOutline();
    co_await Wait(duration);
    Leave(NState::Merge, epoch);
}

void Node::DoMergeTween(Vector3 targetScale, int duration) {
    Tasks().Start(MergeBody(targetScale, duration));
}

Async::Task<> Node::MergeBody(Vector3 targetScale, int duration) {
    Prelude();
    if (!Enter(NState::Merge)) {
        co_return;
    }
    const uint32_t epoch = _epoch;
    Tween::Scale(transform(), targetScale, Seconds(duration));
    HideOutline();
    co_await Wait(duration);
    Leave(NState::Merge, epoch);
}

Async::Task<> Node::DoMaxValueTween(Vector3 center) {
    Prelude();
    if (!Enter(NState::Merge)) {
        co_return;
    }
    const uint32_t epoch = _epoch;
    // Taken before the first await, since the tile may be gone afterwards.
    const Async::CancellationToken token = DestroyToken();
    // Stays raised after the animation; the return reset brings it back to RestSortingOrder.
    _sortingGroup->SetSortingOrder(MaxValueSortingOrder);
    HideOutline();
    Tween::Scale(transform(), 2.0f, 0.333f);
    // Scale and flight both take 0.333 s, so awaiting the flight covers both. The swing adds 7 *
    // 0.111 s, about 1.11 s in all.
    co_await AwaitTween(Tween::Move(transform(), center, 0.333f), token);
    if (epoch == _epoch) {
        co_await AwaitTween(Swing(70, 0.111f), token);
    }
    Leave(NState::Merge, epoch);
}

void Node::DoShakeTween(float t) {
    Swing(20, t);
}

// --------------------------------------------------------------------------------------------- fall

void Node::DoFallRentTween(Vector3 punch, int duration) {
    Tasks().Start(FallRentBody(punch, duration));
}

Async::Task<> Node::FallRentBody(Vector3 punch, int duration) {
    Prelude();
    if (NodeExtend::Equal(_state, NState::Fall)) {
        co_return;
    }
    // Set after the guard, so a fall in progress keeps its scale, and before the punch, which then
    // starts from 1 whatever an earlier shrink left.
    transform().SetLocalScale(Vector3::one());
    NodeExtend::Add(_state, NState::Fall);
    const uint32_t epoch = _epoch;
    Tween::PunchScale(transform(), punch, Seconds(duration), 1, 0);
    HideOutline();
    co_await Wait(duration);
    Leave(NState::Fall, epoch);
}

void Node::DoFallMoveTween(Vector3 targetPos, int duration) {
    Tasks().Start(FallMoveBody(targetPos, duration));
}

Async::Task<> Node::FallMoveBody(Vector3 targetPos, int duration) {
    Prelude();
    if (!Enter(NState::Fall)) {
        co_return;
    }
    const uint32_t epoch = _epoch;
    // targetPos is local to the parent here, unlike the world position that DoMaxValueTween and
    // DoEnterMaxValue take.
    Tween::LocalMove(transform(), targetPos, Seconds(duration)).SetEase(Tween::Ease::OutBounce);
    HideOutline();
    co_await Wait(duration);
    Leave(NState::Fall, epoch);
}

void Node::DoShuffleMoveTween(Vector3 targetPos, Vector3 targetScale, int delay, int duration) {
    Tasks().Start(ShuffleMoveBody(targetPos, targetScale, delay, duration));
}

Async::Task<> Node::ShuffleMoveBody(Vector3 targetPos, Vector3 targetScale, int delay, int duration) {
    Prelude();
    if (!Enter(NState::Shuffle)) {
        co_return;
    }
    const uint32_t epoch = _epoch;
    // delay is the length of the move, not a pause before it; the punch follows. With delay 200
    // and duration 100 the flag is held for 300 ms.
    Tween::LocalMove(transform(), targetPos, Seconds(delay));
    co_await Wait(delay);
    if (epoch == _epoch) {
        Tween::PunchScale(transform(), targetScale, Seconds(duration), 1, 0);
        HideOutline();
        co_await Wait(duration);
    }
    Leave(NState::Shuffle, epoch);
}

// ------------------------------------------------------------------------------------ filter, entry

Async::Task<> Node::DoFilterReturnTween(Vector3 targetScale, int duration) {
    Prelude();
    if (!Enter(NState::Filter)) {
        co_return;
    }
    const uint32_t epoch = _epoch;
    Tween::Scale(transform(), targetScale, Seconds(duration));
    HideOutline();
    co_await Wait(duration);
    Leave(NState::Filter, epoch);
}

Async::Task<> Node::DoEnterMaxValue(Vector3 targetPos, Vector3 targetScale, int durationMove,
                                    int durationScale) {
    Prelude();
    if (!Enter(NState::Filter)) {
        co_return;
    }
    const uint32_t epoch = _epoch;
    Tween::Move(transform(), targetPos, Seconds(durationMove));
    // The scaling is delayed by the length of the move so that it starts on arrival; hence the
    // wait for the sum, 300 + 200 = 500 ms for example.
    Tween::Scale(transform(), targetScale, Seconds(durationScale))
        .SetEase(Tween::Ease::InCubic)
        .SetDelay(Seconds(durationMove));
    HideOutline();
    co_await Wait(durationMove + durationScale);
    Leave(NState::Filter, epoch);
}

// ------------------------------------------------------------------------------------ grade changes

void Node::DoDoubleTween(int p, NodeSprite sprite, Vector3 targetRotation, int duration) {
    Tasks().Start(DoubleBody(p, std::move(sprite), targetRotation, duration));
}

Async::Task<> Node::DoubleBody(int p, NodeSprite sprite, Vector3 targetRotation, int duration) {
    Prelude();
    if (!Enter(NState::Double)) {
        co_return;
    }
    const uint32_t epoch = _epoch;
    Tween::PunchRotation(transform(), targetRotation, Seconds(duration), 1, 0);
    HideOutline();
    // Integer halves: a duration of 333 waits 166 ms twice, 332 in all. Until the first half ends
    // P() still gives the old grade, and a return before then means the new one is not applied.
    co_await Wait(duration / 2);
    if (epoch == _epoch) {
        // The face turns while the tile stands edge-on.
        Show(_p + p, std::move(sprite));
        co_await Wait(duration / 2);
    }
    Leave(NState::Double, epoch);
}

void Node::DoResetTween(int p, NodeSprite sprite) {
    Tasks().Start(ResetBody(p, std::move(sprite)));
}

Async::Task<> Node::ResetBody(int p, NodeSprite sprite) {
    Prelude();
    if (!Enter(NState::Double)) {
        co_return;
    }
    const uint32_t epoch = _epoch;
    Tween::PunchRotation(transform(), {0, 90, 0}, 0.33f, 1, 0);
    HideOutline();
    co_await Wait(165);
    if (epoch == _epoch) {
        // Here p is the new grade itself, while DoubleBody adds it to the current one. The two 165
        // ms waits fill the 0.33 s punch.
        Show(p, std::move(sprite));
        co_await Wait(165);
    }
    Leave(NState::Double, epoch);
}

Async::Task<> Node::DoCrashTween(Vector3 targetScale, int duration) {
    Prelude();
    const Async::CancellationToken token = DestroyToken();
    // No epoch check is needed: nothing on the tile is touched after the await.
    co_await AwaitTween(Tween::Scale(transform(), targetScale, Seconds(duration)), token);
}

// --------------------------------------------------------------------------------------------- pool

void Node::OnBeforeReturn() {
    ++_epoch;
    // Comes before the resets below: a tween still running on these targets would write over them.
    KillTweens();
    _state = NState::None;
    _nodeState = ENodeState::ENormal;
    for (Scene::Transform* t : {&transform(), &_outline->transform()}) {
        t->SetLocalPosition(Vector3::zero());
        t->SetLocalEulerAngles(Vector3::zero());
        t->SetLocalScale(Vector3::one());
    }
    HideOutline();
    _sortingGroup->SetSortingOrder(RestSortingOrder);
}

}  // namespace Game

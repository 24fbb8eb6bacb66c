#pragma once
// Node: the tile component. Shows a grade (2^p) or a cash ball through its face sprite, glows with its
// outline while selected, and plays the board's tile animations.
//
// Parts, found at wake-up: `_bkg` (face) and `_sortingGroup` on the tile's own object, `_outline` on its
// first child; they live as long as the tile. Owned by NodeController, which rents and returns it.
//
// Animations guard themselves with the NState flags: a guarded one whose flag is already set does
// nothing (an awaitable one completes at once). Their waits run in game time on the main loop. A tile
// that is returned while an animation waits has its tweens killed and flags cleared by the return
// reset; the wait still ends, but then neither touches the tile's flags nor its face again, so a
// re-rented tile is never changed by the animation of its previous life. A tile destroyed meanwhile ends
// its animations with Async::OperationCanceled.

#include <memory>

#include "game/node/INode.h"
#include "game/node/NState.h"
#include "platform/scene/Component.h"
#include "platform/tween/Handle.h"

namespace Scene {
class SpriteRenderer;
class SortingGroup;
}  // namespace Scene

namespace Game {

class Node final : public Scene::Component, public ITile {
public:
    // Sorting order at rest, and while the 2048 tile flies to the board centre.
    static constexpr int RestSortingOrder = 5;
    static constexpr int MaxValueSortingOrder = 100;

    // Registers the component type "Node" for the tile template (idempotent).
    static void RegisterType();

    void Awake() override;

    // ITile ----------------------------------------------------------------------------------------
    // The tile object's id.
    int32_t GetInstanceID() const override;
    Core::Vector3 Position() const override;
    int P() const override { return _p; }
    void SetP(int p) override { _p = p; }
    ENodeState NodeState() const override { return _nodeState; }
    void SetNodeState(ENodeState state) override { _nodeState = state; }
    Core::Color Color() const override;
    double Score() const override;
    void Show(int p, NodeSprite sprite) override;
    void Show(ENodeState kind, int p, NodeSprite sprite) override;

    void DoSelectTween(int duration) override;
    void DoUnselectTween(int duration) override;
    void DoSelectWrongTween(int duration) override;
    void DoUnselectWrongTween() override;
    void DoHitTween(Core::Vector3 targetScale, int duration) override;
    void DoUnHitTween() override;
    Async::Task<> DoMergeReturnTween(Core::Vector3 targetPos, Core::Vector3 targetScale,
                                     int duration) override;
    void DoMergeTween(Core::Vector3 targetScale, int duration) override;
    Async::Task<> DoMaxValueTween(Core::Vector3 center) override;
    void DoShakeTween(float t) override;
    void DoFallRentTween(Core::Vector3 punch, int duration) override;
    void DoFallMoveTween(Core::Vector3 targetPos, int duration) override;
    void DoShuffleMoveTween(Core::Vector3 targetPos, Core::Vector3 targetScale, int delay,
                            int duration) override;
    Async::Task<> DoFilterReturnTween(Core::Vector3 targetScale, int duration) override;
    Async::Task<> DoEnterMaxValue(Core::Vector3 targetPos, Core::Vector3 targetScale, int durationMove,
                                  int durationScale) override;
    void DoDoubleTween(int p, NodeSprite sprite, Core::Vector3 targetRotation, int duration) override;
    void DoResetTween(int p, NodeSprite sprite) override;
    Async::Task<> DoCrashTween(Core::Vector3 targetScale, int duration) override;

    // Pool side -------------------------------------------------------------------------------------
    // The return reset: kills the tile's and outline's tweens, clears the flags, kind := ENormal, tile
    // and outline back to the origin, upright, scale 1, outline hidden, sorting order 5. Grade and face
    // stay.
    void OnBeforeReturn();

    // For tests and the scene dump's readers.
    NState State() const { return _state; }
    Scene::SpriteRenderer* Face() const { return _bkg; }
    Scene::SpriteRenderer* Outline() const { return _outline; }
    int SortingOrder() const;
    // Face, outline and sorting group all found at wake-up.
    bool HasParts() const { return _bkg != nullptr && _outline != nullptr && _sortingGroup != nullptr; }

private:
    // Kills the tweens of the tile and of its outline (not the swing sequences).
    void KillTweens();
    void HideOutline();
    // Unhit, then unselect at once, where set.
    void Prelude();
    // Guard: false when flag is set; otherwise sets it and returns true.
    bool Enter(NState flag);
    // Clears flag unless the tile was returned since epoch (the return reset cleared it then).
    void Leave(NState flag, uint32_t epoch);
    // Waits ms of game time; OperationCanceled when the tile is destroyed meanwhile.
    Async::Task<> Wait(int ms);
    // The swing sequence: six random angles within bound, then upright, t seconds a step.
    Tween::Sequence Swing(int bound, float t);

    // The fire-and-forget bodies.
    Async::Task<> MergeBody(Core::Vector3 targetScale, int duration);
    Async::Task<> FallRentBody(Core::Vector3 punch, int duration);
    Async::Task<> FallMoveBody(Core::Vector3 targetPos, int duration);
    Async::Task<> ShuffleMoveBody(Core::Vector3 targetPos, Core::Vector3 targetScale, int delay,
                                  int duration);
    Async::Task<> DoubleBody(int p, NodeSprite sprite, Core::Vector3 targetRotation, int duration);
    Async::Task<> ResetBody(int p, NodeSprite sprite);

    Scene::SpriteRenderer* _bkg = nullptr;
    Scene::SpriteRenderer* _outline = nullptr;
    NState _state = NState::None;
    Scene::SortingGroup* _sortingGroup = nullptr;
    int _p = 0;
    ENodeState _nodeState = ENodeState::ENormal;
    // Counts return resets, so a wait that outlives one leaves the re-rented tile alone.
    uint32_t _epoch = 0;
};

}  // namespace Game

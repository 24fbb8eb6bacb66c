#pragma once
// INode: the tile pool and the board's value matrix; ITile: the tile that the board drives.
//
// The matrix (grade, ball kind and tile id per cell) is what the board saves; a tile carries its own
// grade and kind, which the chain rules and the merge sum read. The two sides change only where an
// operation says so: the board writes both itself where both must change.
//
// Cells are (x, y), x the column 0..4 from the left, y the row 0..Row-1 from the bottom. Every cell handed
// to INode must lie inside the matrix: the board checks bounds first. Main thread only.

#include <cstdint>
#include <memory>

#include "game/level/ENodeState.h"
#include "game/level/NodeDb.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"

namespace Scene {
class Sprite;
}

namespace Game {

using Controller::ENodeState;
using NodeSprite = std::shared_ptr<const Scene::Sprite>;

// A tile: its face, grade and ball kind, and its animations. Durations are milliseconds. Owned by the
// pool (INode); callers hold a tile only for the length of an operation. Implemented by Node.
class ITile {
public:
    virtual ~ITile() = default;

    // Engine-wide unique, non-zero id while the tile exists (the key of the matrix's InstanceID).
    virtual int32_t GetInstanceID() const = 0;
    // World position of the tile now.
    virtual Core::Vector3 Position() const = 0;

    virtual int P() const = 0;
    // Grade only; face and kind stay.
    virtual void SetP(int p) = 0;
    virtual ENodeState NodeState() const = 0;
    virtual void SetNodeState(ENodeState state) = 0;
    bool IsPP() const { return NodeState() == ENodeState::EPPBall; }
    bool IsAm() const { return NodeState() == ENodeState::EAMBall; }
    // A PayPal or Amazon ball: a wildcard in chains.
    bool IsUnivesal() const {
        const ENodeState state = NodeState();
        return state == ENodeState::EPPBall || state == ENodeState::EAMBall;
    }
    // The tint of the face (the template's; nothing changes it).
    virtual Core::Color Color() const = 0;
    // 2 to the power of the grade.
    virtual double Score() const = 0;

    // grade := p, face := sprite; the kind stays.
    virtual void Show(int p, NodeSprite sprite) = 0;
    // grade, kind and face.
    virtual void Show(ENodeState kind, int p, NodeSprite sprite) = 0;

    // Animations; "Task" ones can be awaited, the others run on by themselves.
    virtual void DoSelectTween(int duration) = 0;
    virtual void DoUnselectTween(int duration) = 0;
    virtual void DoSelectWrongTween(int duration) = 0;
    virtual void DoUnselectWrongTween() = 0;
    virtual void DoHitTween(Core::Vector3 targetScale, int duration) = 0;
    virtual void DoUnHitTween() = 0;
    virtual Async::Task<> DoMergeReturnTween(Core::Vector3 targetPos, Core::Vector3 targetScale,
                                             int duration) = 0;
    virtual void DoMergeTween(Core::Vector3 targetScale, int duration) = 0;
    // Flies to center, grows and swings; completes after the swing.
    virtual Async::Task<> DoMaxValueTween(Core::Vector3 center) = 0;
    // The swing sequence, t seconds a step.
    virtual void DoShakeTween(float t) = 0;
    virtual void DoFallRentTween(Core::Vector3 punch, int duration) = 0;
    virtual void DoFallMoveTween(Core::Vector3 targetPos, int duration) = 0;
    virtual void DoShuffleMoveTween(Core::Vector3 targetPos, Core::Vector3 targetScale, int delay,
                                    int duration) = 0;
    virtual Async::Task<> DoFilterReturnTween(Core::Vector3 targetScale, int duration) = 0;
    virtual Async::Task<> DoEnterMaxValue(Core::Vector3 targetPos, Core::Vector3 targetScale,
                                          int durationMove, int durationScale) = 0;
    // Swings; at half time takes grade P() + p and the face sprite.
    virtual void DoDoubleTween(int p, NodeSprite sprite, Core::Vector3 targetRotation, int duration) = 0;
    virtual void DoResetTween(int p, NodeSprite sprite) = 0;
    // Completes when the scale tween completes.
    virtual Async::Task<> DoCrashTween(Core::Vector3 targetScale, int duration) = 0;
};

// One cell of the value matrix.
struct NodeData {
    int P = 0;
    ENodeState NodeState = ENodeState::ENormal;
    int32_t InstanceID = 0;  // 0: no tile

    NodeData() = default;
    NodeData(ENodeState state, int p, int32_t instanceID) : P(p), NodeState(state), InstanceID(instanceID) {}
};

class INode {
public:
    virtual ~INode() = default;

    virtual bool Equal(int x, int y, int value) = 0;
    // True when the cell's InstanceID names no rented tile.
    virtual bool IsEmpty(int x, int y) = 0;
    virtual bool IsEmpty(Core::Vector2Int cell) = 0;
    // The first cell (scan order) holding that rented tile id; StageConst::ErrorCoord otherwise.
    virtual Core::Vector2Int GetCoord(int32_t id) = 0;
    // The rented tile under the cell's InstanceID; nullptr when none.
    virtual ITile* GetNode(Core::Vector2Int cell) = 0;
    virtual ITile* GetNode(int x, int y) = 0;
    virtual int GetValue(Core::Vector2Int cell) = 0;
    virtual int GetValue(int x, int y) = 0;
    virtual NodeData GetNodeData(int x, int y) = 0;
    // Exchanges two cells' contents; no tile moves.
    virtual void SwapNode(int oldX, int oldY, int newX, int newY) = 0;
    // Sets P and NodeState; InstanceID stays.
    virtual void SetValue(Core::Vector2Int cell, int p, ENodeState kind) = 0;
    virtual void SetValue(int x, int y, int p, ENodeState kind) = 0;
    virtual void AddValue(int x, int y, int p) = 0;
    // Creates the x-by-y matrix, loads the tile template and preloads preloadCount idle tiles, at most
    // threshold a frame.
    virtual Async::Task<> PreLoad(int preloadCount, int threshold, int x, int y) = 0;
    // Rents a tile, writes the cell {P, kind, id}, sets its grade, kind and face, places it at
    // (position, 10).
    virtual void RentNode(Controller::Level::NodeDb value, int x, int y, Core::Vector2 position) = 0;
    virtual ITile* RentNode(int p, ENodeState kind, int x, int y, Core::Vector2 position) = 0;
    // Returns the tile to the pool, clears the cell whatever it held, forgets the tile id.
    virtual void ReturnNode(int x, int y, ITile* tile) = 0;
    void ReturnNode(Core::Vector2Int cell, ITile* tile) { ReturnNode(cell.x, cell.y, tile); }
    // Matrix cell := value's P and kind; the cell's tile plays its reset tween. The cell must hold a tile.
    virtual void ResetNode(Controller::Level::NodeDb value, int x, int y) = 0;
    // Copies the old cell into the new one and clears the old; no tile moves.
    virtual void FallNode(int oldX, int oldY, int newX, int newY) = 0;

    virtual void Dispose() = 0;
};

}  // namespace Game

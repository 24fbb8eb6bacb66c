#pragma once
// IStageNode: the board's operations on tiles. Both sides (tile and value matrix) change only where a
// line says so. An operation on a cell without a tile does nothing, and an awaitable one then completes
// at once. Durations are milliseconds; positions are world positions unless named board positions.

#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Math.h"

namespace Game {
class ITile;
}

namespace Game::Stage {

class IStageNode {
public:
    virtual ~IStageNode() = default;

    virtual bool IsEmpty(Core::Vector2Int crood) = 0;
    // The tile at the cell under a board position.
    virtual ITile* GetNode(Core::Vector3 position) = 0;
    virtual ITile* GetNode(Core::Vector2Int crood) = 0;
    virtual ITile* GetNode(int x, int y) = 0;
    // Present non-ball tiles of the smallest (largest) tile grade, in scan order.
    virtual std::vector<ITile*> GetMinNode() = 0;
    virtual std::vector<ITile*> GetMaxNode() = 0;
    // The tile's colour; grey (0.5, 0.5, 0.5, 1) without a tile.
    virtual Core::Color GetColor(Core::Vector2Int crood) = 0;
    virtual void SelectNode(Core::Vector2Int crood, int duration) = 0;
    virtual void UnselectNode(Core::Vector2Int crood, int duration) = 0;
    // Matrix grade := 0; the tile flies to targetPos and is returned. Runs on by itself.
    virtual void MergeReturnNode(Core::Vector2Int crood, Core::Vector3 targetPos, Core::Vector3 targetScale,
                                 int duration) = 0;
    // After delay, the tile becomes a normal tile of grade p (tile and matrix); completes duration later.
    virtual Async::Task<> MergeNode(int p, Core::Vector2Int crood, Core::Vector3 targetScale, int delay,
                                    int duration) = 0;
    // A new normal tile of grade p at (x, y), its scale punched.
    virtual void FallRentNode(int p, int x, int y, Core::Vector3 punch, int duration) = 0;
    // The tile and its matrix cell move from old to new.
    virtual void FallMoveNode(int oldX, int oldY, int newX, int newY, int duration) = 0;
    virtual void FilterReturnNode(Core::Vector2Int crood, Core::Vector3 targetScale, int duration) = 0;
    virtual void DoubleNode(int p, Core::Vector3 targetRotation, int duration) = 0;
    virtual void HitNode(Core::Vector2Int crood, Core::Vector3 targetScale, int duration) = 0;
    virtual void UnHitNode(Core::Vector2Int crood) = 0;
    virtual Async::Task<> CrashNode(Core::Vector2Int crood, int scaleDuration) = 0;
    // The 2048 tile: shown, flown to center, swung; every tile shakes; the tile leaves the board.
    virtual Async::Task<> MergeNodeOnMaxValue(int p, Core::Vector3 targetPos, Core::Vector2Int crood,
                                              Core::Vector3 center) = 0;
    // Shakes once and plays "selectfasle".
    virtual void SelectWrongNode(Core::Vector2Int crood, int duration) = 0;
    virtual void UnselectWrongNode(Core::Vector2Int crood) = 0;
    // Chains of 6 or 7: one random smallest tile (rule draw) is removed; the cells emptied.
    virtual Async::Task<std::vector<Core::Vector2Int>> BoomOneMinNode(Core::Vector3 position) = 0;
    // Chains of 8 or more: every smallest tile goes up one grade; the cells emptied (those reaching 11).
    virtual Async::Task<std::vector<Core::Vector2Int>> UpgradeMinNode(Core::Vector3 position) = 0;
    // Every valid cell without a tile, in scan order.
    virtual std::vector<Core::Vector2Int> GetEmpty() = 0;
};

}  // namespace Game::Stage

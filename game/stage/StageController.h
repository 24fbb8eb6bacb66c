#pragma once
// StageController: the puzzle board. It owns no tiles: tiles and the value matrix belong to INode, link
// lines to ILine, effects to IEffect, the stored board to ILevel; the board writes tile and matrix itself
// where both must change.
//
// Sections of the source: lifecycle | IStage | IStageLine | IStageNode | IStageMatrix | props.
//
// Scan order: y from 0 upward, x from 0 upward within a row. Matrix index x + y * Column. A cell (x, y) is
// drawn at StageConst::GetPosition(x, y); board coordinates are world coordinates with y + 1.5.
// Every rule draw comes from Core::Randoms::Rules(). Main thread only.

#include <memory>
#include <span>
#include <vector>

#include "game/level/NodeDb.h"
#include "game/node/INode.h"
#include "game/interfaces/IStage.h"
#include "game/interfaces/IStageLine.h"
#include "game/interfaces/IStageMatrix.h"
#include "game/interfaces/IStageNode.h"
#include "platform/async/TaskScope.h"

namespace App {
class Container;
}
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Norvik::Extra::Vibration {
class IVibration;
}
namespace Norvik::Extra::UI {
class IUI;
}
namespace Game {
class ILine;
class IEffect;
class IAtlas;
}  // namespace Game
namespace Game::Controller {
class ITouch;
}
namespace Game::Controller::Command {
class ICommand;
}
namespace Game::Controller::Level {
class ILevel;
}

namespace Game::Stage {

class StageController : public IStage, public IStageMatrix, public IStageNode, public IStageLine {
public:
    // Keeps the container for Init (not owned; it must outlive the board). Does nothing else.
    explicit StageController(App::Container& services);
    ~StageController() override;

    // IController: both do nothing.
    void Awake() override {}
    Async::Task<> Start() override;
    void Dispose() override;

    // --- IStage
    int Row() const override { return _row; }
    int Column() const override { return _column; }
    bool IsLock() const override;
    void Lock() override;
    void Unlock() override;
    void Lock(Controller::LockReason reason) override;
    void Unlock(Controller::LockReason reason) override;
    bool IsMoving() const override;
    void Reset() override;
    Bounds GetView() const override;
    void Init() override;
    // Init with a given row count instead of the screen adaptation's (fixed per process).
    void Init(int row);

    // --- IStageLine
    void Connected(Core::Vector2Int prev, Core::Vector2Int next, Core::Color color) override;
    void Unconnected(Core::Vector2Int prev, Core::Vector2Int next) override;
    void UnconnectedAll() override;

    // --- IStageNode
    bool IsEmpty(Core::Vector2Int crood) override;
    ITile* GetNode(Core::Vector3 position) override;
    ITile* GetNode(Core::Vector2Int crood) override;
    ITile* GetNode(int x, int y) override;
    std::vector<ITile*> GetMinNode() override;
    std::vector<ITile*> GetMaxNode() override;
    Core::Color GetColor(Core::Vector2Int crood) override;
    void SelectNode(Core::Vector2Int crood, int duration) override;
    void UnselectNode(Core::Vector2Int crood, int duration) override;
    void MergeReturnNode(Core::Vector2Int crood, Core::Vector3 targetPos, Core::Vector3 targetScale,
                         int duration) override;
    Async::Task<> MergeNode(int p, Core::Vector2Int crood, Core::Vector3 targetScale, int delay,
                            int duration) override;
    void FallRentNode(int p, int x, int y, Core::Vector3 punch, int duration) override;
    void FallMoveNode(int oldX, int oldY, int newX, int newY, int duration) override;
    void FilterReturnNode(Core::Vector2Int crood, Core::Vector3 targetScale, int duration) override;
    void DoubleNode(int p, Core::Vector3 targetRotation, int duration) override;
    void HitNode(Core::Vector2Int crood, Core::Vector3 targetScale, int duration) override;
    void UnHitNode(Core::Vector2Int crood) override;
    Async::Task<> CrashNode(Core::Vector2Int crood, int scaleDuration) override;
    Async::Task<> MergeNodeOnMaxValue(int p, Core::Vector3 targetPos, Core::Vector2Int crood,
                                      Core::Vector3 center) override;
    void SelectWrongNode(Core::Vector2Int crood, int duration) override;
    void UnselectWrongNode(Core::Vector2Int crood) override;
    Async::Task<std::vector<Core::Vector2Int>> BoomOneMinNode(Core::Vector3 position) override;
    Async::Task<std::vector<Core::Vector2Int>> UpgradeMinNode(Core::Vector3 position) override;
    std::vector<Core::Vector2Int> GetEmpty() override;

    // --- IStageMatrix
    std::vector<Core::Vector2Int> GetHitCrood() override;
    int GetValue(Core::Vector2Int crood) override;
    int GetValue(Core::Vector3 position) override;
    void SetAllValues(int p) override;
    bool IsValidCrood(int x, int y) const override { return OnBoard(x, y); }
    bool IsValidCrood(Core::Vector2Int crood) const override { return OnBoard(crood.x, crood.y); }
    bool IsValidPosition(Core::Vector3 position) const override;
    int GetMatrixIdx(int x, int y) const override { return x + y * _column; }
    int GetMatrixIdx(Core::Vector2Int crood) const override { return GetMatrixIdx(crood.x, crood.y); }
    Core::Vector2Int GetCrood(int index) const override;
    Core::Vector2Int GetCrood(Core::Vector3 position) const override;
    Core::Vector2Int GetCrood(const ITile* node) const override;
    std::vector<Core::Vector2Int> GetCroodsByValue(int value) override;
    bool CanConnect(std::span<const Core::Vector2Int> chain, Core::Vector2Int end) override;
    int GetMinValue() override;
    int GetMaxValue() override;
    void SaveMatrix() override;
    int RandomValue(int x, int y, bool noConnect) override;

    // --- further operations
    // Step 2 of Init: stores the size, rents a tile for every stored cell of grade > 0 (index x + y *
    // column).
    void LoadData(int row, int column, const std::vector<Controller::Level::NodeDb>& cells);
    ITile* SimpleRentNode(int p, int x, int y);
    // A ball that becomes a merge target turns into a normal tile.
    static ENodeState MergeAfterState(ENodeState state);
    // false (tile nullptr) outside the board, else true with the cell's tile.
    bool TryGetNode(Core::Vector2Int crood, ITile*& node);
    void NodeVibrate();
    Async::Task<> MergeEnterMaxValue(Core::Vector2Int crood, Core::Vector3 targetScale, int durationMove,
                                     int durationScale);

    // Props: nothing in the game calls them, and the command loop drops prop commands.
    void UseShuffleProp();
    void UseDoubleProp();
    void UseCrashProp(Core::Vector2Int crood);
    void UseMultipleProp();
    void UseFilterProp();

private:
    Async::Task<> MergeReturnNodeAsync(Core::Vector2Int crood, ITile* node, Core::Vector3 targetPos,
                                       Core::Vector3 targetScale, int duration);
    Async::Task<> FilterReturnNodeAsync(Core::Vector2Int crood, ITile* node, Core::Vector3 targetScale,
                                        int duration);
    Async::Task<> UpgradeMinNodes(std::vector<Core::Vector2Int>* croods, Core::Vector3 targetPos,
                                  ITile* node);
    void PlaySound(const char* name, int delay);
    // IsValidCrood without the virtual call, for the board's own hot paths.
    bool OnBoard(int x, int y) const { return x >= 0 && x < _column && y >= 0 && y < _row; }
    bool OnBoard(Core::Vector2Int crood) const { return OnBoard(crood.x, crood.y); }
    // GetNode without the virtual calls: nullptr outside the board or without a tile.
    ITile* TileAt(Core::Vector2Int crood) { return OnBoard(crood) ? _nodePool->GetNode(crood) : nullptr; }

    App::Container& _services;

    int _row = 0;
    int _column = 5;
    std::shared_ptr<INode> _nodePool;
    std::shared_ptr<ILine> _linePool;
    std::shared_ptr<Controller::Level::ILevel> _level;
    std::shared_ptr<Controller::Command::ICommand> _command;
    std::shared_ptr<Controller::ITouch> _touch;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<IEffect> _effect;
    std::shared_ptr<Norvik::Extra::Vibration::IVibration> _vibration;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<IAtlas> _atlas;
    // Started here and not awaited; they end with this object.
    Async::TaskScope _tasks;
};

}  // namespace Game::Stage

/*
 * Turns cell coordinates and world positions into calls on the tile pool, the line pool, the
 * effects and the stored level. A successful Init has to come first, because it resolves the
 * services and then fills the pool from the stored board; most other methods use the pool
 * unchecked. Cell methods look the tile up through GetNode and do nothing when it yields nullptr.
 * Tiles that leave the board play their tween first and are handed back to the pool after it,
 * while some removals set the matrix value to 0 up front so that the rules see the change before
 * the animation ends. SaveMatrix closes the loop by writing the matrix back to the level.
 */
#include "game/stage/StageController.h"

#include <algorithm>

#include "framework/audio/AudioExtends.h"
#include "framework/audio/IAudio.h"
#include "framework/ui/IUI.h"
#include "framework/vibration/IVibration.h"
#include "game/interfaces/ICommand.h"
#include "game/consts/StageConst.h"
#include "game/consts/Utils.h"
#include "game/effect/IEffect.h"
#include "game/handler/Handlers.h"
#include "game/level/ILevel.h"
#include "game/line/ILine.h"
#include "game/stage/ConnectRule.h"
#include "game/stage/HintSearch.h"
#include "game/interfaces/ITouch.h"
#include "game/view/AdapScreenHelper.h"
#include "game/view/IAtlas.h"
#include "game/view/ICamera.h"
#include "game/view/IResolution.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Game::Stage {

using Core::Vector2Int;
using Core::Vector3;
using Norvik::Extra::Audio::AudioExtends;

namespace {

// Drops z, because the pool's RentNode is given a flat position here.
Core::Vector2 Position2(int x, int y) {
    const Vector3 p = StageConst::GetPosition(x, y);
    return {p.x, p.y};
}

}  // namespace

// ------------------------------------------------------------------------------------------ lifecycle

StageController::StageController(App::Container& services) : _services(services) {}

StageController::~StageController() = default;

Async::Task<> StageController::Start() {
    co_return;
}

// With the touch service gone IsLock reports true again, and PlaySound turns silent because it
// checks _audio.
void StageController::Dispose() {
    _nodePool.reset();
    _linePool.reset();
    _level.reset();
    _command.reset();
    _touch.reset();
    _audio.reset();
}

void StageController::Init() {
    Init(AdapScreenHelper::Row());
}

void StageController::Init(int row) {
    _nodePool = _services.Resolve<INode>();
    _linePool = _services.Resolve<ILine>();
    _effect = _services.Resolve<IEffect>();
    _level = _services.Resolve<Controller::Level::ILevel>();
    // The UI is optional: Has is asked before Resolve, and a missing one leaves nullptr, which the
    // check below does not count as an error.
    _ui = _services.Has<Norvik::Extra::UI::IUI>() ? _services.Resolve<Norvik::Extra::UI::IUI>() : nullptr;
    _atlas = _services.Resolve<IAtlas>();
    if (!_nodePool || !_linePool || !_effect || !_level || !_atlas) {
        // The container has logged which one; a board without them cannot be drawn.
        Core::Log::Error("StageController: Init without its tile pool, line pool, effects, level or atlas");
        // Nothing has been rented and _touch is not yet resolved, so after a first Init that ends
        // here the board still reports itself locked.
        return;
    }

    // Without stored data an empty board is passed on: the size is still set, but no tile is
    // rented.
    const std::shared_ptr<Controller::Level::LevelEntity::Board> stored = _level->GetData();
    LoadData(row, StageConst::Column, stored ? *stored : Controller::Level::LevelEntity::Board{});

    // Must follow LoadData, since the view is computed from the _row and _column stored there.
    const Bounds view = GetView();
    if (std::shared_ptr<ICamera> camera = _services.Resolve<ICamera>()) {
        camera->Init(view);
    }
    if (std::shared_ptr<IResolution> resolution = _services.Resolve<IResolution>()) {
        resolution->Init(view);
    }

    // _command and _audio must be set before the handler context below takes their raw pointers;
    // these members are what keeps the two services alive on the board's side.
    _touch = _services.Resolve<Controller::ITouch>();
    _command = _services.Resolve<Controller::Command::ICommand>();
    _audio = _services.Resolve<Norvik::Extra::Audio::IAudio>();
    _vibration = _services.Resolve<Norvik::Extra::Vibration::IVibration>();

    *Handler::HandlerContext::Of(_services) = {this, this, this, this, _command.get(), _audio.get()};
}

// A list shorter than the board is fine, the cells past its end just stay without a tile. With 5
// columns, cell (2, 3) has index 2 + 3 * 5 = 17 and so needs at least 18 entries.
void StageController::LoadData(int row, int column, const std::vector<Controller::Level::NodeDb>& cells) {
    _row = row;
    _column = column;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            const size_t index = static_cast<size_t>(x + y * _column);
            if (index < cells.size() && cells[index].P > 0) {
                _nodePool->RentNode(cells[index], x, y, Position2(x, y));
            }
        }
    }
}

// --------------------------------------------------------------------------------------------- IStage

// Before Init (or after Dispose) there is no touch service: the board counts as locked.
bool StageController::IsLock() const {
    return !_touch || _touch->IsLock();
}

// Without a touch service the request is dropped, not remembered: a Lock made before Init has no
// effect afterwards.
void StageController::Lock() {
    if (_touch) {
        _touch->Lock();
    }
}

void StageController::Unlock() {
    if (_touch) {
        _touch->Unlock();
    }
}

void StageController::Lock(Controller::LockReason reason) {
    if (_touch) {
        _touch->Lock(reason);
    }
}

void StageController::Unlock(Controller::LockReason reason) {
    if (_touch) {
        _touch->Unlock(reason);
    }
}

// Without a touch service nothing counts as moving, whereas IsLock answers true in the same
// situation.
bool StageController::IsMoving() const {
    return _touch && _touch->IsMoving();
}

// Goes back to the stored board, not to the state at Init, so a SaveMatrix in between can change
// what is restored. Cells stored with grade 0 or lower are not passed to the pool, and without
// stored data the board is left as it is.
void StageController::Reset() {
    const std::shared_ptr<Controller::Level::LevelEntity::Board> stored = _level->GetData();
    if (!stored) {
        return;
    }
    const Controller::Level::LevelEntity::Board& cells = *stored;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            const size_t index = static_cast<size_t>(GetMatrixIdx(x, y));
            if (index < cells.size() && cells[index].P > 0) {
                _nodePool->ResetNode(cells[index], x, y);
            }
        }
    }
}

// The first vector is the middle of the board, the second its full extent with 1 unit added per
// axis. For 5 columns that is 0.9 * 5 = 4.5 and 1.8 * 5 + 1 = 10 in x.
Bounds StageController::GetView() const {
    const auto columns = static_cast<float>(_column);
    const auto rows = static_cast<float>(_row);
    return {{0.9f * columns, 0.9f * rows, 0}, {1.8f * columns + 1, 1.8f * rows + 1, 0}};
}

// ----------------------------------------------------------------------------------------- IStageLine

void StageController::Connected(Vector2Int prev, Vector2Int next, Core::Color color) {
    _linePool->RentLine(StageConst::GetPosition(prev), StageConst::GetPosition(next), color);
}

// The line is identified by its two end positions, not by a handle, so the cells must be the ones
// given to Connected.
void StageController::Unconnected(Vector2Int prev, Vector2Int next) {
    _linePool->ReturnLine(StageConst::GetPosition(prev), StageConst::GetPosition(next));
}

void StageController::UnconnectedAll() {
    _linePool->ReturnAllLines();
}

// ----------------------------------------------------------------------------------------- IStageNode

bool StageController::IsEmpty(Vector2Int crood) {
    // A cell outside the board counts as empty too, so true does not mean that a tile can be
    // placed there. GetEmpty lists cells of the board only.
    return !OnBoard(crood) || _nodePool->IsEmpty(crood);
}

// A position that hits no cell becomes ErrorCoord and ends as nullptr; this relies on ErrorCoord
// lying outside the board.
ITile* StageController::GetNode(Vector3 position) {
    return GetNode(GetCrood(position));
}

ITile* StageController::GetNode(Vector2Int crood) {
    return OnBoard(crood) ? _nodePool->GetNode(crood) : nullptr;
}

ITile* StageController::GetNode(int x, int y) {
    return GetNode(Vector2Int{x, y});
}

std::vector<ITile*> StageController::GetMinNode() {
    // GetMinValue and the filter in one pass: a lower grade restarts the list.
    int min = StageConst::MaxP;
    std::vector<ITile*> nodes;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            ITile* node = _nodePool->GetNode(x, y);
            // Universal tiles have no say in the lowest grade and are never returned.
            if (node == nullptr || node->IsUnivesal()) {
                continue;
            }
            const int p = node->P();
            // Grades 4, 2, 3, 2 in scan order, with MaxP above 4: the 4 is listed, the first 2
            // clears it, the 3 is passed over and the second 2 is added, which leaves both 2s.
            if (p < min) {
                min = p;
                nodes.clear();
            }
            if (p == min) {
                nodes.push_back(node);
            }
        }
    }
    return nodes;
}

// Without an ordinary tile GetMaxValue gives 0, but the filter below skips the same tiles, so the
// list is empty.
std::vector<ITile*> StageController::GetMaxNode() {
    const int max = GetMaxValue();
    std::vector<ITile*> nodes;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            ITile* node = _nodePool->GetNode(x, y);
            if (node != nullptr && !node->IsUnivesal() && node->P() == max) {
                nodes.push_back(node);
            }
        }
    }
    return nodes;
}

// A cell outside the board or without a tile gives an opaque mid grey, so callers need no check of
// their own.
Core::Color StageController::GetColor(Vector2Int crood) {
    ITile* node = GetNode(crood);
    return node != nullptr ? node->Color() : Core::Color{0.5f, 0.5f, 0.5f, 1.f};
}

void StageController::SelectNode(Vector2Int crood, int duration) {
    if (ITile* node = GetNode(crood)) {
        node->DoSelectTween(duration);
        _effect->PlaySelectEffect(StageConst::GetPosition(crood), node->Color());
    }
}

void StageController::UnselectNode(Vector2Int crood, int duration) {
    if (ITile* node = GetNode(crood)) {
        node->DoUnselectTween(duration);
    }
}

void StageController::MergeReturnNode(Vector2Int crood, Vector3 targetPos, Vector3 targetScale,
                                      int duration) {
    ITile* node = GetNode(crood);
    if (node == nullptr) {
        return;
    }
    // The value drops to 0 before the tween starts, so GetValue no longer reports the old grade
    // while the tile is still flying. The state is kept as it was.
    _nodePool->SetValue(crood, 0, node->NodeState());
    // Not awaited: the caller goes on at once, and the task carries the tile pointer instead of
    // looking the cell up again later.
    _tasks.Start(MergeReturnNodeAsync(crood, node, targetPos, targetScale, duration));
}

Async::Task<> StageController::MergeReturnNodeAsync(Vector2Int crood, ITile* node, Vector3 targetPos,
                                                    Vector3 targetScale, int duration) {
    co_await node->DoMergeReturnTween(targetPos, targetScale, duration);
    // Has to wait for the tween, otherwise the pool would get back a tile that is still being
    // animated.
    _nodePool->ReturnNode(crood, node);
}

Async::Task<> StageController::MergeNode(int p, Vector2Int crood, Vector3 targetScale, int delay,
                                         int duration) {
    co_await Async::Delay(delay, _tasks.Token());
    // Looked up after the delay, not before, because the cell can change while waiting. If it has
    // no tile by then, the task ends without the second wait.
    ITile* node = GetNode(crood);
    if (node == nullptr) {
        co_return;
    }
    // One kind serves the sprite, the tile and the matrix, so the three agree. A tile in state
    // EPPBall, for example, becomes ENormal in all of them.
    const ENodeState kind = MergeAfterState(node->NodeState());
    _effect->PlayMergeEffect(StageConst::GetPosition(crood), Utils::ConvertNodeColor(p));
    node->Show(kind, p, _atlas->GetGameNodeSprite(kind, p));
    _nodePool->SetValue(crood, p, kind);
    node->DoMergeTween(targetScale, duration);
    // The tween itself is not awaited; this wait of the same length keeps the task open meanwhile.
    // With delay 200 and duration 300 the caller waits 500 in total.
    co_await Async::Delay(duration, _tasks.Token());
}

void StageController::FallRentNode(int p, int x, int y, Vector3 punch, int duration) {
    // Checked here because SimpleRentNode makes no board check of its own.
    if (!OnBoard(x, y)) {
        return;
    }
    SimpleRentNode(p, x, y)->DoFallRentTween(punch, duration);
}

void StageController::FallMoveNode(int oldX, int oldY, int newX, int newY, int duration) {
    if (!OnBoard(newX, newY)) {
        return;
    }
    // TileAt also covers an old cell outside the board. The pool is told of the move before the
    // tween starts, so it already has the tile under the new cell while it is still falling.
    if (ITile* node = TileAt({oldX, oldY})) {
        _nodePool->FallNode(oldX, oldY, newX, newY);
        node->DoFallMoveTween(StageConst::GetPosition(newX, newY), duration);
    }
}

void StageController::FilterReturnNode(Vector2Int crood, Vector3 targetScale, int duration) {
    ITile* node = GetNode(crood);
    if (node == nullptr) {
        return;
    }
    _nodePool->SetValue(crood, 0, node->NodeState());
    _tasks.Start(FilterReturnNodeAsync(crood, node, targetScale, duration));
}

Async::Task<> StageController::FilterReturnNodeAsync(Vector2Int crood, ITile* node, Vector3 targetScale,
                                                     int duration) {
    co_await node->DoFilterReturnTween(targetScale, duration);
    _nodePool->ReturnNode(crood, node);
}

// Works on the tiles and does not write the matrix; SetAllValues is the method that adds p there.
// A tile of grade 3 with p = 1 gets the sprite of grade 4, in its present state.
void StageController::DoubleNode(int p, Vector3 targetRotation, int duration) {
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            ITile* node = _nodePool->GetNode(x, y);
            if (node != nullptr && !node->IsUnivesal()) {
                const int g = node->P() + p;
                node->DoDoubleTween(p, _atlas->GetGameNodeSprite(node->NodeState(), g), targetRotation,
                                    duration);
            }
        }
    }
}

void StageController::HitNode(Vector2Int crood, Vector3 targetScale, int duration) {
    if (ITile* node = GetNode(crood)) {
        node->DoHitTween(targetScale, duration);
    }
}

void StageController::UnHitNode(Vector2Int crood) {
    if (ITile* node = GetNode(crood)) {
        node->DoUnHitTween();
    }
}

// Unlike MergeReturnNode this leaves the matrix value alone until the tile is returned, and the
// caller can await the whole removal.
Async::Task<> StageController::CrashNode(Vector2Int crood, int scaleDuration) {
    ITile* node = GetNode(crood);
    if (node == nullptr) {
        co_return;
    }
    _effect->PlayMergeEffect(StageConst::GetPosition(crood), node->Color());
    co_await node->DoCrashTween(Vector3::zero(), scaleDuration);
    _nodePool->ReturnNode(crood, node);
}

Async::Task<> StageController::MergeNodeOnMaxValue(int p, Vector3 targetPos, Vector2Int crood,
                                                   Vector3 center) {
    ITile* node = GetNode(crood);
    if (node == nullptr) {
        co_return;
    }
    const ENodeState kind = MergeAfterState(node->NodeState());
    node->Show(kind, p, _atlas->GetGameNodeSprite(kind, p));
    _effect->PlayMaxEffect(targetPos);
    // The tile counts with grade p in the matrix during its way to the center and leaves the board
    // at the very end, after the shake has been started.
    _nodePool->SetValue(crood, p, kind);
    co_await node->DoMaxValueTween(center);
    _effect->PlayMaxValueEffect(center);
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            // Universal tiles shake as well, there is no filter here. The shakes are started and
            // not awaited.
            if (ITile* any = _nodePool->GetNode(x, y)) {
                any->DoShakeTween(0.111f);
            }
        }
    }
    _nodePool->ReturnNode(crood, node);
}

void StageController::SelectWrongNode(Vector2Int crood, int duration) {
    if (ITile* node = GetNode(crood)) {
        node->DoSelectWrongTween(duration);
        PlaySound("selectfasle", 0);
    }
}

void StageController::UnselectWrongNode(Vector2Int crood) {
    if (ITile* node = GetNode(crood)) {
        node->DoUnselectWrongTween();
    }
}

// Yields the cell that was emptied, or an empty list when there was no ordinary tile or the chosen
// one was gone in the end.
Async::Task<std::vector<Vector2Int>> StageController::BoomOneMinNode(Vector3 position) {
    std::vector<ITile*> nodes = GetMinNode();
    if (nodes.empty()) {
        co_return std::vector<Vector2Int>{};
    }
    // Drawn after the empty check, so a board without candidates uses up no rule draw. The clamp
    // below keeps the index in the list: with 3 tiles, a 3 would become 2.
    const int index = Core::Randoms::Rules().Range(0, static_cast<int>(nodes.size()));
    ITile* node = nodes[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(nodes.size()) - 1))];
    NodeVibrate();
    PlaySound("level_up_fly", 666);
    co_await _effect->PlayLevelUpEffect(position, node->Position(), StageConst::ConvertNodeRandomColor());
    co_await node->DoCrashTween(Vector3::zero(), 333);
    // The cell is asked for by instance id after both waits, because the tile may have moved in
    // the meantime; the pool knows where it is now.
    const Vector2Int crood = _nodePool->GetCoord(node->GetInstanceID());
    if (crood == StageConst::ErrorCoord) {
        // Someone else took the tile meanwhile: nothing was emptied here.
        co_await Async::Delay(100, _tasks.Token());
        co_return std::vector<Vector2Int>{};
    }
    _nodePool->ReturnNode(crood, node);
    co_await Async::Delay(100, _tasks.Token());
    co_return std::vector<Vector2Int>{crood};
}

// Raises the tiles of the lowest grade together and yields just the cells that reached MaxP and
// were emptied. They appear in the order in which the tasks report them, which need not be scan
// order.
Async::Task<std::vector<Vector2Int>> StageController::UpgradeMinNode(Vector3 position) {
    std::vector<ITile*> nodes = GetMinNode();
    std::vector<Vector2Int> croods;
    std::vector<Async::Task<>> upgrades;
    upgrades.reserve(nodes.size());
    for (ITile* node : nodes) {
        upgrades.push_back(Async::Start(UpgradeMinNodes(&croods, position, node)));
    }
    NodeVibrate();
    // The tasks write into croods through a pointer to this local, so it must not be read or go
    // out of scope before they have all finished.
    co_await Async::WhenAll(std::move(upgrades));
    co_return croods;
}

Async::Task<> StageController::UpgradeMinNodes(std::vector<Vector2Int>* croods, Vector3 targetPos,
                                               ITile* node) {
    PlaySound("level_up_fly", 666);
    co_await _effect->PlayLevelUpEffect(targetPos, node->Position(), StageConst::ConvertNodeRandomColor());
    // The grade is read after the flight effect, so a change during that wait is included.
    const int g = node->P() + 1;
    node->DoDoubleTween(1, _atlas->GetGameNodeSprite(node->NodeState(), g), Vector3{0, 90, 0}, 333);
    const Vector2Int crood = _nodePool->GetCoord(node->GetInstanceID());
    if (crood != StageConst::ErrorCoord) {
        // The state comes from the matrix, not from the tile, so the upgrade changes nothing but
        // the grade there.
        _nodePool->SetValue(crood, g, _nodePool->GetNodeData(crood.x, crood.y).NodeState);
        // A tile of grade MaxP - 1 arrives here: it is reported, shrunk and returned. One of grade
        // MaxP - 2 stays on the board with its new grade.
        if (g == StageConst::MaxP) {
            croods->push_back(crood);
            co_await node->DoCrashTween(Vector3::zero(), 333);
            _nodePool->ReturnNode(crood, node);
        }
    }
    co_await Async::Delay(333, _tasks.Token());
}

std::vector<Vector2Int> StageController::GetEmpty() {
    std::vector<Vector2Int> croods;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            if (_nodePool->IsEmpty(x, y)) {
                croods.push_back({x, y});
            }
        }
    }
    return croods;
}

// --------------------------------------------------------------------------------------- IStageMatrix

std::vector<Vector2Int> StageController::GetHitCrood() {
    // Copies the board into a snapshot, so the search works without the pool. Grades come from the
    // tiles, not from the matrix, and a cell without a tile keeps its default entry.
    BoardSnapshot board{_column, _row, {}};
    board.Cells.resize(static_cast<size_t>(_row * _column));
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            if (const ITile* node = _nodePool->GetNode(x, y)) {
                board.Cells[static_cast<size_t>(x + y * _column)] =
                    BoardSnapshot::Tile{node->P(), node->NodeState()};
            }
        }
    }
    return HintSearch(board);
}

// Outside the board the answer is 0, the same value that the removal methods write for a tile on
// its way out.
int StageController::GetValue(Vector2Int crood) {
    return OnBoard(crood) ? _nodePool->GetValue(crood) : 0;
}

int StageController::GetValue(Vector3 position) {
    return GetValue(GetCrood(position));
}

// Adds p to the present value of each cell instead of assigning it, and leaves the handling of
// cells without a tile to the pool.
void StageController::SetAllValues(int p) {
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            _nodePool->AddValue(x, y, p);
        }
    }
}

// Stricter than being inside the board: a point in the corner between tiles fails the circle test
// in GetCrood and is not valid.
bool StageController::IsValidPosition(Vector3 position) const {
    return !(GetCrood(position) == StageConst::ErrorCoord);
}

// The inverse of GetMatrixIdx: with 5 columns, index 17 gives x = 17 % 5 = 2 and y = 17 / 5 = 3.
// The index is not range-checked.
Vector2Int StageController::GetCrood(int index) const {
    return {index % _column, index / _column};
}

Vector2Int StageController::GetCrood(Vector3 position) const {
    const float qx = position.x / StageConst::NodeWidth;
    const float qy = position.y / StageConst::NodeHeight;
    // Truncation toward zero; the circle test below rejects what it wrongly pulls into row or column 0.
    const Vector2Int c{static_cast<int>(qx), static_cast<int>(qy)};
    if (c.x < 0 || c.y < 0 || c.x >= _column || c.y >= _row) {
        return StageConst::ErrorCoord;
    }
    // Measured in cells, not world units, so NodeR is a fraction of a cell. For qx = 2.9 and qy =
    // 1.5 the cell is (2, 1) with center (2.5, 1.5), at distance 0.4. A qx of -0.2 truncates to 0
    // but lies at least 0.7 from the center; such points are rejected as long as NodeR is at most
    // 0.5.
    const Core::Vector2 d{static_cast<float>(c.x) + 0.5f - qx, static_cast<float>(c.y) + 0.5f - qy};
    return d.magnitude() <= StageConst::NodeR ? c : StageConst::ErrorCoord;
}

// Uses the place where the tile is at this moment, so during a tween the result can be another
// cell or ErrorCoord. The pool's GetCoord goes by instance id instead.
Vector2Int StageController::GetCrood(const ITile* node) const {
    if (node == nullptr) {
        return StageConst::ErrorCoord;
    }
    Vector3 p = node->Position();
    // Takes out the vertical offset that tile positions carry, to get the coordinates that the
    // overload for positions expects. p is a copy, so the tile stays where it is.
    p.y -= StageConst::NodeYOffset;
    return GetCrood(p);
}

std::vector<Vector2Int> StageController::GetCroodsByValue(int value) {
    std::vector<Vector2Int> croods;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            if (_nodePool->Equal(x, y, value)) {
                croods.push_back({x, y});
            }
        }
    }
    return croods;
}

bool StageController::CanConnect(std::span<const Vector2Int> chain, Vector2Int end) {
    // The rule sees the board only through this lookup; a cell outside the board and one without a
    // tile look the same to it.
    return ConnectRule(chain, end, [this](Vector2Int crood) -> std::optional<ChainTile> {
        const ITile* node = TileAt(crood);
        if (node == nullptr) {
            return std::nullopt;
        }
        return ChainTile{node->P(), node->IsUnivesal()};
    });
}

// Without an ordinary tile the result is MaxP, which cannot be told apart from a board whose
// ordinary tiles are all at MaxP.
int StageController::GetMinValue() {
    int min = StageConst::MaxP;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            ITile* node = _nodePool->GetNode(x, y);
            if (node != nullptr && !node->IsUnivesal()) {
                min = std::min(min, node->P());
            }
        }
    }
    return min;
}

// Without an ordinary tile the result is 0.
int StageController::GetMaxValue() {
    int max = 0;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            ITile* node = _nodePool->GetNode(x, y);
            if (node != nullptr && !node->IsUnivesal()) {
                max = std::max(max, node->P());
            }
        }
    }
    return max;
}

void StageController::SaveMatrix() {
    // A new board is built instead of writing into the one from GetData, so a holder of the
    // earlier one does not see it change here.
    auto matrix =
        std::make_shared<Controller::Level::LevelEntity::Board>(static_cast<size_t>(_row * _column));
    Controller::Level::LevelEntity::Board& cells = *matrix;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _column; ++x) {
            const NodeData data = _nodePool->GetNodeData(x, y);
            // Same index as in LoadData and Reset, so each cell comes back in its place. Empty
            // cells are written too; those with grade 0 are skipped on loading.
            Controller::Level::NodeDb& cell = cells[static_cast<size_t>(x + y * _column)];
            cell.P = data.P;
            cell.ENodeState = static_cast<int32_t>(data.NodeState);
        }
    }
    _level->SaveMatrix(std::move(matrix));
}

// With noConnect set, the result is the grade of the first neighbor, in the order of
// HintDirections, that lies within the level's range. With a range of 1 to 5 and neighbors 0, 7
// and 3 it is 3. If none fits, or without noConnect, the level draws the grade.
int StageController::RandomValue(int x, int y, bool noConnect) {
    if (noConnect) {
        const int min = _level->MinValue();
        const int max = _level->MaxValue();
        for (const Vector2Int& direction : HintDirections) {
            const Vector2Int n = Vector2Int{x, y} + direction;
            if (!OnBoard(n)) {
                continue;
            }
            const int v = _nodePool->GetValue(n);
            if (v >= min && v <= max) {
                return v;
            }
        }
    }
    return _level->RanNodeGrade();
}

// ---------------------------------------------------------------------------------- further operations

ITile* StageController::SimpleRentNode(int p, int x, int y) {
    return _nodePool->RentNode(p, ENodeState::ENormal, x, y, Position2(x, y));
}

ENodeState StageController::MergeAfterState(ENodeState state) {
    return state == ENodeState::EPPBall || state == ENodeState::EAMBall ? ENodeState::ENormal : state;
}

// True says just that the cell is on the board; node can still be nullptr when the cell has no
// tile.
bool StageController::TryGetNode(Vector2Int crood, ITile*& node) {
    if (!IsValidCrood(crood)) {
        node = nullptr;
        return false;
    }
    node = _nodePool->GetNode(crood);
    return true;
}

void StageController::NodeVibrate() {
    // Vibration is not among the services Init insists on, so it may be missing here.
    if (_vibration) {
        _vibration->Vibrate(int64_t{30});
    }
}

Async::Task<> StageController::MergeEnterMaxValue(Vector2Int crood, Vector3 targetScale, int durationMove,
                                                  int durationScale) {
    ITile* node = GetNode(crood);
    if (node == nullptr) {
        co_return;
    }
    // The cell reads 0 from here on, and a ball state is reset to normal as well, whereas
    // MergeReturnNode keeps the state.
    _nodePool->SetValue(crood, 0, MergeAfterState(node->NodeState()));
    // The tile heads for the middle of the view, whatever its cell, and is returned once the tween
    // has ended.
    co_await node->DoEnterMaxValue(GetView().center, targetScale, durationMove, durationScale);
    _nodePool->ReturnNode(crood, node);
}

void StageController::PlaySound(const char* name, int delay) {
    if (_audio) {
        AudioExtends::SimplePlaySound_Mp3(*_audio, name, delay);
    }
}

// --------------------------------------------------------------------------------------------- props

void StageController::UseShuffleProp() {
    _command->AddShuffleCommand();
}

void StageController::UseDoubleProp() {
    _command->AddDoubleCommand();
}

void StageController::UseCrashProp(Vector2Int crood) {
    _command->AddCrashNodeCommand(crood);
}

void StageController::UseMultipleProp() {
    _level->LevelUpMultiple();
}

void StageController::UseFilterProp() {
    Core::Log::Error("道具代码已经注释");
}

}  // namespace Game::Stage

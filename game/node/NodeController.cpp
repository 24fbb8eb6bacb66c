/*
 * Keeps a board as columns of cell records and a map from instance id to rented tile; the id
 * stored in a cell joins the two. Finding a tile goes from cell to id to map, so a cell whose id
 * is missing from the map counts as empty whatever grade it holds. PreLoad sizes the matrix and
 * loads the template, which must happen before RentNode can make tiles through CreateInstance.
 * RentNode then writes both map and cell, and ReturnNode clears both. Moving records between cells
 * leaves tile transforms where they were.
 */
#include "game/node/NodeController.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "game/consts/StageConst.h"
#include "game/view/IAtlas.h"
#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace Game {

using Controller::Level::NodeDb;
using Core::Vector2Int;

NodeController::NodeController(App::Container& services)
    : NodeController(services.Resolve<App::VirtualFileSystem>(), services.Resolve<IAtlas>()) {}

NodeController::NodeController(std::shared_ptr<App::VirtualFileSystem> vfs, std::shared_ptr<IAtlas> atlas)
    : _vfs(std::move(vfs)), _atlas(std::move(atlas)) {
    Node::RegisterType();
    Scene::GameObject& parent = Scene::GameObject::Create(ParentName);
    Scene::GameObject::DontDestroyOnLoad(parent);
    _parent = &parent;
}

// Disposal runs here because virtual calls still reach this class's OnClear; in the base
// destructor they no longer would.
NodeController::~NodeController() {
    Dispose();
}

NodeData& NodeController::Cell(int x, int y) {
    // The order matters: negatives are refused before the casts to size_t, and x is checked before
    // it indexes a column. With 5 columns of 7, (4, 6) passes while (5, 0) stops at the third
    // test.
    if (x < 0 || y < 0 || x >= static_cast<int>(_matrix.size()) ||
        y >= static_cast<int>(_matrix[static_cast<size_t>(x)].size())) {
        throw std::out_of_range(Core::Format("NodeController: cell ({0}, {1}) is outside the board", x, y));
    }
    return _matrix[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// ------------------------------------------------------------------------------------------- matrix

bool NodeController::Equal(int x, int y, int value) {
    return Cell(x, y).P == value;
}

bool NodeController::IsEmpty(int x, int y) {
    return !_nodes.contains(Cell(x, y).InstanceID);
}

bool NodeController::IsEmpty(Vector2Int cell) {
    return IsEmpty(cell.x, cell.y);
}

Vector2Int NodeController::GetCoord(int32_t id) {
    // Cleared cells all share the default id, so without this test a lookup of that id could
    // return a blank cell.
    if (!_nodes.contains(id)) {
        return StageConst::ErrorCoord;
    }
    const int columns = static_cast<int>(_matrix.size());
    const int rows = columns > 0 ? static_cast<int>(_matrix[0].size()) : 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (_matrix[static_cast<size_t>(x)][static_cast<size_t>(y)].InstanceID == id) {
                return {x, y};
            }
        }
    }
    // Reached when a tile is still rented but no cell carries its id, for example after FallNode
    // copied another record over its cell.
    return StageConst::ErrorCoord;
}

ITile* NodeController::GetNode(Vector2Int cell) {
    return GetNode(cell.x, cell.y);
}

ITile* NodeController::GetNode(int x, int y) {
    auto it = _nodes.find(Cell(x, y).InstanceID);
    return it != _nodes.end() ? it->second : nullptr;
}

int NodeController::GetValue(Vector2Int cell) {
    return GetValue(cell.x, cell.y);
}

int NodeController::GetValue(int x, int y) {
    return Cell(x, y).P;
}

NodeData NodeController::GetNodeData(int x, int y) {
    return Cell(x, y);
}

void NodeController::SwapNode(int oldX, int oldY, int newX, int newY) {
    // The whole record moves, id included, so GetNode finds each tile at its new cell. Both cells
    // are checked before anything is exchanged, so a bad coordinate leaves the matrix as it was.
    std::swap(Cell(oldX, oldY), Cell(newX, newY));
}

void NodeController::SetValue(Vector2Int cell, int p, ENodeState kind) {
    SetValue(cell.x, cell.y, p, kind);
}

// InstanceID stays, so the cell keeps its tile, and an empty cell stays empty even with a grade
// set.
void NodeController::SetValue(int x, int y, int p, ENodeState kind) {
    NodeData& cell = Cell(x, y);
    cell.P = p;
    cell.NodeState = kind;
}

void NodeController::AddValue(int x, int y, int p) {
    Cell(x, y).P += p;
}

void NodeController::FallNode(int oldX, int oldY, int newX, int newY) {
    NodeData& from = Cell(oldX, oldY);
    NodeData& to = Cell(newX, newY);
    to = from;
    // A fall onto the same cell must keep its record; clearing it would lose the tile's id.
    if (&from != &to) {
        from = NodeData();
    }
}

// -------------------------------------------------------------------------------------------- tiles

Async::Task<> NodeController::PreLoad(int preloadCount, int threshold, int x, int y) {
    // Negative sizes count as 0, so (-1, 7) gives no columns and every later cell access throws.
    _matrix.assign(static_cast<size_t>(std::max(0, x)),
                   std::vector<NodeData>(static_cast<size_t>(std::max(0, y))));
    _nodes.clear();
    if (!_vfs) {
        throw std::runtime_error("NodeController: no virtual file system");
    }
    // The template has to be in place before the pool is filled, since CreateInstance yields
    // nullptr without it.
    _asset = co_await Scene::Assets::LoadTemplateAsync(*_vfs, NodePath);
    co_await PreloadAsync(preloadCount, threshold);
}

void NodeController::RentNode(NodeDb value, int x, int y, Core::Vector2 position) {
    RentNode(value.P, value.State(), x, y, position);
}

ITile* NodeController::RentNode(int p, ENodeState kind, int x, int y, Core::Vector2 position) {
    // Looked up before renting, so a cell off the board throws while no tile has left the pool
    // yet.
    NodeData& cell = Cell(x, y);
    Node* node = Rent();
    if (node == nullptr) {
        Core::Log::Error(Core::Format("NodeController: no tile for cell ({0}, {1})", x, y));
        return nullptr;
    }
    const int32_t id = node->GetInstanceID();
    _nodes[id] = node;
    // Replaces whatever the cell recorded; a tile already standing there stays rented but is no
    // longer reachable through this cell.
    cell = NodeData(kind, p, id);
    NodeSprite face = _atlas ? _atlas->GetGameNodeSprite(kind, p) : nullptr;
    // A missing face is only reported: the tile is still registered, shown and placed.
    if (!face) {
        Core::Log::Warning(
            Core::Format("NodeController: no tile face for kind {0}, grade {1}", static_cast<int>(kind), p));
    }
    node->Show(kind, p, std::move(face));
    node->transform().SetPosition({position.x, position.y, StageConst::NodeDepth});
    return node;
}

// The cell to clear comes from x and y, not from the tile's id, so callers must pass the cell
// where the tile is recorded now.
void NodeController::ReturnNode(int x, int y, ITile* tile) {
    NodeData& cell = Cell(x, y);
    if (tile == nullptr) {
        Core::Log::Error(Core::Format("NodeController: ReturnNode({0}, {1}) without a tile", x, y));
        return;
    }
    const int32_t id = tile->GetInstanceID();
    auto it = _nodes.find(id);
    if (it == _nodes.end()) {
        // A second return of one tile would otherwise clear a cell that a new tile stands in by now.
        Core::Log::Error(
            Core::Format("NodeController: tile {0} returned at ({1}, {2}) is not on the board", id, x, y));
        return;
    }
    Node* node = it->second;
    node->transform().SetPosition(Core::Vector3::zero());
    // RentNode sets a position but no scale, so a scale left over from play would show on the
    // tile's next use.
    node->transform().SetLocalScale(Core::Vector3::one());
    Return(node);
    cell = NodeData();
    _nodes.erase(id);
}

// Changes record and tile together while the id stays, so the same tile remains in the cell with a
// new grade and kind.
void NodeController::ResetNode(NodeDb value, int x, int y) {
    NodeData& cell = Cell(x, y);
    auto it = _nodes.find(cell.InstanceID);
    if (it == _nodes.end()) {
        Core::Log::Error(Core::Format("NodeController: ResetNode: cell ({0}, {1}) holds no tile", x, y));
        return;
    }
    cell.P = value.P;
    cell.NodeState = value.State();
    it->second->DoResetTween(value.P, _atlas ? _atlas->GetGameNodeSprite(value.State(), value.P) : nullptr);
}

void NodeController::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // The qualified call runs the pool's own disposal instead of coming back to this override. It
    // comes before the root is destroyed because OnClear destroys tiles only while the root
    // exists.
    Rx::ObjectPool<Node>::Dispose();
    _nodes.clear();
    _asset.reset();
    Scene::Assets::Release(NodePath);
    _vfs.reset();
    // The root may already be gone with its scene, in which case there is nothing left to destroy.
    if (Scene::GameObject* parent = _parent.Get()) {
        Scene::GameObject::Destroy(parent);
    }
    _parent = nullptr;
}

// --------------------------------------------------------------------------------------- pool hooks

Node* NodeController::CreateInstance() {
    Scene::GameObject* parent = _parent.Get();
    // Also refuses after Dispose, which drops both the template and the root.
    if (!_asset || parent == nullptr) {
        Core::Log::Error("NodeController: no tile template (PreLoad has not run)");
        return nullptr;
    }
    Scene::GameObject* object = Scene::Instantiate(_asset, &parent->transform());
    if (object == nullptr) {
        return nullptr;
    }
    Node* node = object->GetComponent<Node>();
    if (node == nullptr || !node->HasParts()) {
        Core::Log::Error(std::string("NodeController: ") + NodePath +
                         " needs a Node, a SpriteRenderer and a SortingGroup, and an outline child");
        // The rejected copy already hangs under the root, so it is destroyed rather than left
        // there unused.
        Scene::GameObject::Destroy(object);
        return nullptr;
    }
    return node;
}

void NodeController::OnBeforeRent(Node* node) {
    node->gameObject().SetActive(true);
}

void NodeController::OnBeforeReturn(Node* node) {
    // The tile's own cleanup runs first, while its object is still active.
    node->OnBeforeReturn();
    node->gameObject().SetActive(false);
}

void NodeController::OnClear(Node* node) {
    // Tiles live under "[Node]": once it is gone (scene teardown), so are they.
    if (_parent.Get() != nullptr) {
        Scene::GameObject::Destroy(&node->gameObject());
    }
}

}  // namespace Game

#pragma once
// NodeController: the tile pool and the board's value matrix (INode).
//
// Owns every tile, rented or idle: tiles are children of the root "[Node]" (kept across scene loads),
// made from the template "Assets/Asset/Prefabs/Game/Node.prefab", and leave play only through
// ReturnNode. The matrix (first index the column x, second the row y from the bottom) records grade,
// ball kind and tile id per cell; matrix operations never change a tile, tile operations never the
// matrix, except where INode says so.
//
// Cells must lie inside the matrix: a cell outside is a caller error and throws std::out_of_range.
// Needs a live Scene::SceneManager from construction to disposal. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/node/INode.h"
#include "game/node/Node.h"
#include "platform/rx/ObjectPool.h"
#include "platform/scene/Object.h"

namespace App {
class Container;
class VirtualFileSystem;
}  // namespace App

namespace Scene {
class GameObject;
class Template;
}  // namespace Scene

namespace Game {

class IAtlas;

class NodeController final : public Rx::ObjectPool<Node>, public INode {
public:
    static constexpr const char* NodePath = "Assets/Asset/Prefabs/Game/Node.prefab";
    static constexpr const char* ParentName = "[Node]";

    // Resolves the virtual file system and IAtlas.
    explicit NodeController(App::Container& services);
    // Both kept until disposal. Creates "[Node]".
    NodeController(std::shared_ptr<App::VirtualFileSystem> vfs, std::shared_ptr<IAtlas> atlas);
    ~NodeController() override;

    bool Equal(int x, int y, int value) override;
    bool IsEmpty(int x, int y) override;
    bool IsEmpty(Core::Vector2Int cell) override;
    Core::Vector2Int GetCoord(int32_t id) override;
    ITile* GetNode(Core::Vector2Int cell) override;
    ITile* GetNode(int x, int y) override;
    int GetValue(Core::Vector2Int cell) override;
    int GetValue(int x, int y) override;
    NodeData GetNodeData(int x, int y) override;
    void SwapNode(int oldX, int oldY, int newX, int newY) override;
    void SetValue(Core::Vector2Int cell, int p, ENodeState kind) override;
    void SetValue(int x, int y, int p, ENodeState kind) override;
    void AddValue(int x, int y, int p) override;
    // Fails (Scene::AssetError) when the template does not load.
    Async::Task<> PreLoad(int preloadCount, int threshold, int x, int y) override;
    void RentNode(Controller::Level::NodeDb value, int x, int y, Core::Vector2 position) override;
    // nullptr (logged, matrix unchanged) when no tile can be made: before PreLoad or after disposal.
    ITile* RentNode(int p, ENodeState kind, int x, int y, Core::Vector2 position) override;
    using INode::ReturnNode;
    // A tile that is not rented (returned already, or not this pool's) is logged and nothing changes.
    void ReturnNode(int x, int y, ITile* tile) override;
    // A cell without a rented tile is logged and nothing changes.
    void ResetNode(Controller::Level::NodeDb value, int x, int y) override;
    void FallNode(int oldX, int oldY, int newX, int newY) override;
    // Destroys the idle tiles, releases the template and destroys "[Node]" with the rented tiles.
    // Idempotent.
    void Dispose() override;

    // Rented tiles now.
    int RentedCount() const { return static_cast<int>(_nodes.size()); }
    // Idle tiles now.
    int IdleCount() const { return Rx::ObjectPool<Node>::Count(); }
    Scene::GameObject* Parent() const { return _parent.Get(); }

protected:
    Node* CreateInstance() override;
    void OnBeforeRent(Node* node) override;
    void OnBeforeReturn(Node* node) override;
    void OnClear(Node* node) override;

private:
    NodeData& Cell(int x, int y);

    std::shared_ptr<App::VirtualFileSystem> _vfs;
    std::shared_ptr<IAtlas> _atlas;
    std::shared_ptr<const Scene::Template> _asset;
    Scene::Ref<Scene::GameObject> _parent;
    std::unordered_map<int32_t, Node*> _nodes;
    std::vector<std::vector<NodeData>> _matrix;
};

}  // namespace Game

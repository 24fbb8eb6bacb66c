#pragma once
// StageTouch: collects the chain under the pointer. A press on a tile starts it; dragging onto a cell
// that the connect rule admits extends it; dragging back onto the cell before the last takes the last one
// back; a refused neighbour of the last cell shakes once ("selectfasle") and stays marked while the
// pointer stays on it. The release queues the merge of a chain of 2 or more. A press cut off by a lock
// (or a new press while an old chain is still held) drops the chain unmerged.

#include <memory>
#include <vector>

#include "game/handler/Handlers.h"

namespace App {
class Container;
}
namespace Norvik::Extra::Vibration {
class IVibration;
}

namespace Game::Handler {

class StageTouch : public TouchHandler {
public:
    explicit StageTouch(App::Container& services);
    StageTouch(std::shared_ptr<const HandlerContext> context,
               std::shared_ptr<Norvik::Extra::Vibration::IVibration> vibration);

    void OnTouchBegin(Core::Vector3 position) override;
    void OnTouchMove(Core::Vector3 position) override;
    void OnTouchEnd() override;
    void OnTouchCancel() override;
    void Dispose() override;

    // The chain under the pointer, first touched first.
    const std::vector<Core::Vector2Int>& Connects() const { return _connects; }
    // The cell marked as a wrong pick, or StageConst::ErrorCoord.
    Core::Vector2Int WrongCoord() const { return _wrongCoord; }

private:
    bool IsSelectedNode(Core::Vector2Int c) const;
    bool IsLastNode(Core::Vector2Int c) const;
    bool CanConnect(Core::Vector2Int c);
    bool CanSelectWrong(Core::Vector2Int c) const;
    bool IsSelectEntry() const;
    bool IsSelectExit(Core::Vector2Int c) const;
    void Feedback();
    void Append(Core::Vector2Int c);
    void ClearWrong();

    std::vector<Core::Vector2Int> _connects;
    Core::Vector2Int _wrongCoord;
    bool _touchOnNode = false;
    std::shared_ptr<Norvik::Extra::Vibration::IVibration> _vibration;
};

}  // namespace Game::Handler

#pragma once

namespace Game {

class RedPointNode;

// A red-point listener (an entry button's badge): told of its node whenever the node's count is set.
class IRedPointComp {
public:
    virtual ~IRedPointComp() = default;
    // Called on the main thread with the node whose count changed (read node.PointNum). Must not
    // register or remove listeners of the same node.
    virtual void OnNumModifyAction(const RedPointNode& node) = 0;
};

}  // namespace Game

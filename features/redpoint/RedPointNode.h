#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/interfaces/IRedPointComp.h"

namespace Game {

// One node of the red-point tree: a path segment and its badge count. Children are owned by their parent;
// Parent is the owning node (nullptr for the root). Listeners are not owned and are called in
// registration order under the node's lock.
class RedPointNode {
public:
    explicit RedPointNode(std::string name, RedPointNode* parent = nullptr)
        : NodeName(std::move(name)), Parent(parent) {}
    RedPointNode(const RedPointNode&) = delete;
    RedPointNode& operator=(const RedPointNode&) = delete;

    std::string NodeName;
    int32_t PointNum = 0;
    RedPointNode* Parent = nullptr;
    std::map<std::string, std::unique_ptr<RedPointNode>> ChildNodes;

    // A leaf only (a node with children refuses, logged): sets the count, tells the listeners even when
    // it is unchanged, then has the parent re-sum its children.
    void SetRedPointNum(int32_t num);
    // Appends the listener and calls it at once; one listener registered twice is called twice.
    void RegisterModifyAction(IRedPointComp* comp);
    // Removes the first registration of the listener.
    void RemoveModifyAction(IRedPointComp* comp);
    // Stores the sum of the children's counts and tells the listeners, when it differs. Goes no higher:
    // a grandparent keeps its count.
    void ChangePrePointNum();
    void NotifyPointNumChange();

private:
    std::vector<IRedPointComp*> _numModifyBehaviours;
    std::recursive_mutex _lock;
};

}  // namespace Game

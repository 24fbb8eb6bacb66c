/*
 * Holds one node's count and pushes changes outward. A leaf stores its number, calls its own
 * listeners and then has its parent add up, so the leaf's listeners hear first. The lock covers
 * the listener list and is held while listeners run.
 */
#include "features/redpoint/RedPointNode.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Game {

void RedPointNode::SetRedPointNum(int32_t num) {
    if (!ChildNodes.empty()) {
        Core::Log::Warning("只可以设置最下一层节点");
        return;
    }
    PointNum = num;
    NotifyPointNumChange();
    if (Parent != nullptr) {
        Parent->ChangePrePointNum();
    }
}

void RedPointNode::ChangePrePointNum() {
    int32_t sum = 0;
    for (const auto& [name, child] : ChildNodes) {
        sum += child->PointNum;
    }
    // With children at 2 and 3 the count is 5; setting the first to 2 again leaves the sum at 5,
    // so this node's listeners are not called.
    if (sum != PointNum) {
        PointNum = sum;
        NotifyPointNumChange();
    }
}

void RedPointNode::NotifyPointNumChange() {
    std::lock_guard guard(_lock);
    for (IRedPointComp* comp : _numModifyBehaviours) {
        comp->OnNumModifyAction(*this);
    }
}

void RedPointNode::RegisterModifyAction(IRedPointComp* comp) {
    if (comp == nullptr) {
        return;
    }
    std::lock_guard guard(_lock);
    _numModifyBehaviours.push_back(comp);
    comp->OnNumModifyAction(*this);
}

void RedPointNode::RemoveModifyAction(IRedPointComp* comp) {
    std::lock_guard guard(_lock);
    auto it = std::find(_numModifyBehaviours.begin(), _numModifyBehaviours.end(), comp);
    if (it != _numModifyBehaviours.end()) {
        _numModifyBehaviours.erase(it);
    }
}

}  // namespace Game

/*
 * Builds a tree of counts from dotted keys and passes each outside call to the node its key names.
 * Start creates the root and adds the keys; before that Find gives nullptr, so changing,
 * registering and removing do nothing. A key that is not in the tree is ignored in the same way,
 * without a log. Counts and listeners live in the nodes, which this class owns through the root.
 */
#include "features/redpoint/RedPointController.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "game/config/IConfig.h"
#include "platform/app/Container.h"

namespace Game {

void RedPointController::Inject(App::Container& services) {
    _config = services.Resolve<IConfig>();
}

Async::Task<> RedPointController::Start() {
    if (!_config || _config->Tables() == nullptr) {
        throw std::runtime_error("RedPointController: the configuration tables are not loaded");
    }
    // Running Start again replaces the whole tree, and with it the counts and registrations held
    // by the old nodes.
    _rootPoint = std::make_unique<RedPointNode>("Root");
    _tbRedPoint = &_config->Tables()->TbRedPoint();
    for (const std::string* key :
         {&_tbRedPoint->Lotto(), &_tbRedPoint->Spin(), &_tbRedPoint->Timegift(), &_tbRedPoint->Daily()}) {
        AddKey(*key);
    }
    co_return;
}

void RedPointController::AddKey(const std::string& key) {
    RedPointNode* node = _rootPoint.get();
    std::string_view rest = key;
    while (true) {
        const size_t dot = rest.find('.');
        const std::string segment(rest.substr(0, dot));
        // The lookup inserts an empty pointer for a new segment, which is filled below; a known
        // segment is reused. Adding "A.B" and then "A.C" gives one node A with children B and C.
        auto& child = node->ChildNodes[segment];
        if (!child) {
            child = std::make_unique<RedPointNode>(segment, node);
        }
        node = child.get();
        if (dot == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(dot + 1);
    }
}

RedPointNode* RedPointController::Find(const std::string& key) const {
    RedPointNode* node = _rootPoint.get();
    if (node == nullptr) {
        return nullptr;
    }
    // A segment without a child is passed over, so a key only finds a node when all of them matched.
    bool all = true;
    std::string_view rest = key;
    while (true) {
        const size_t dot = rest.find('.');
        auto it = node->ChildNodes.find(std::string(rest.substr(0, dot)));
        if (it != node->ChildNodes.end()) {
            node = it->second.get();
        } else {
            all = false;
        }
        if (dot == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(dot + 1);
    }
    return all ? node : nullptr;
}

void RedPointController::ModifyRedPointNum(const std::string& key, int32_t num) {
    if (RedPointNode* node = Find(key)) {
        // The result is held at 0 or above: a count of 2 changed by -5 becomes 0. SetRedPointNum
        // below stores its number without this limit.
        node->SetRedPointNum(std::max(0, node->PointNum + num));
    }
}

void RedPointController::SetRedPointNum(const std::string& key, int32_t num) {
    if (RedPointNode* node = Find(key)) {
        node->SetRedPointNum(num);
    }
}

void RedPointController::RegisterRedPoint(const std::string& key, IRedPointComp* comp) {
    if (RedPointNode* node = Find(key)) {
        node->RegisterModifyAction(comp);
    }
}

void RedPointController::RemoveRedPoint(const std::string& key, IRedPointComp* comp) {
    if (RedPointNode* node = Find(key)) {
        node->RemoveModifyAction(comp);
    }
}

}  // namespace Game

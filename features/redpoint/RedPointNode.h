#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Game {

// One node of the red-point tree: a path segment and its badge count. Children are owned by their parent;
// Parent is the owning node (nullptr for the root).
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
};

}  // namespace Game

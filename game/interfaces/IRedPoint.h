#pragma once

#include <cstdint>
#include <string>

#include "game/controller/IController.h"

namespace cfg::Game {
class TbRedPoint;
}

namespace Game {

class IRedPointComp;

// The red-point service: a tree of badge counts built at start from the red-point table's keys. A key is
// a dotted path below the root ("Main.Lotto"); a key that does not match a node in every segment, or any
// key before the start, does nothing. Main thread only.
class IRedPoint : public IController {
public:
    // The table read at start; nullptr before.
    virtual const cfg::Game::TbRedPoint* RedPointTable() const = 0;
    // Adds num (may be negative) to the leaf's count, never below 0.
    virtual void ModifyRedPointNum(const std::string& key, int32_t num) = 0;
    // Sets the leaf's count; a node with children refuses (logged).
    virtual void SetRedPointNum(const std::string& key, int32_t num) = 0;
    // Adds the listener to the node and calls it at once. Not owned: it must be removed before it dies.
    virtual void RegisterRedPoint(const std::string& key, IRedPointComp* comp) = 0;
    // Removes the listener's first registration on the node; nothing when it is not registered.
    virtual void RemoveRedPoint(const std::string& key, IRedPointComp* comp) = 0;
};

}  // namespace Game

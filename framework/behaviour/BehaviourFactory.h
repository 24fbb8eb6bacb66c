#pragma once
// BehaviourFactory: makes behaviours for the behaviour tree with a fresh id, an id of the caller's, a
// parent, or both. The pool flag and the domain are accepted and not used.
#include <cstdint>
#include <memory>

#include "framework/behaviour/CBehaviour.h"

namespace Casual {

class BehaviourFactory {
public:
    template <class T>
    static std::shared_ptr<T> Create(bool isFromPool = false) {
        return CBehaviour::Create<T>(isFromPool);
    }
    template <class T>
    static std::shared_ptr<T> CreateWithId(int64_t /*domain*/, int64_t id, bool isFromPool = false) {
        auto b = CBehaviour::Create<T>(isFromPool);
        b->BehaviorId = id;
        return b;
    }
    template <class T>
    static std::shared_ptr<T> CreateWithParent(CBehaviour* parent, bool isFromPool = false) {
        auto b = CBehaviour::Create<T>(isFromPool);
        b->SetParent(parent);
        return b;
    }
    template <class T>
    static std::shared_ptr<T> CreateWithParentAndId(CBehaviour* parent, int64_t id, bool isFromPool = false) {
        auto b = CBehaviour::Create<T>(isFromPool);
        b->BehaviorId = id;
        b->SetParent(parent);
        return b;
    }
};

}  // namespace Casual

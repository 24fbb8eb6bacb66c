/*
 * Gives each object an id and a slot in the shared table; the destructor empties the slot, raises
 * its generation and queues it for reuse.
 */
#include "platform/scene/Object.h"

namespace Scene {

namespace detail {
namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
int nextInstanceId = 1;
}  // namespace
}  // namespace detail

Object::Object() : instanceId_(detail::nextInstanceId++) {
    auto& slots = detail::Slots();
    auto& free = detail::FreeSlots();
    if (free.empty()) {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    } else {
        slot_ = free.back();
        free.pop_back();
    }
    // The slot's generation is left as it is, so Refs to an earlier owner still mismatch.
    slots[slot_].object = this;
}

Object::~Object() {
    detail::Slot& s = detail::Slots()[slot_];
    s.object = nullptr;
    ++s.generation;  // every Ref taken so far now answers "gone"
    detail::FreeSlots().push_back(slot_);
}

}  // namespace Scene

/*
 * Keeps handler lists by group and name plus one observer list, and calls them synchronously. Add
 * gives a handler an id and records its place in places_, so a subscription can unregister by id
 * alone. Because handlers may change the lists while they are being walked, removal first marks an
 * entry dead. The erasing waits until no call is walking that list, which its calling counter
 * tells.
 */
#include "platform/app/EventBus.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"

namespace App {

EventBus::EventBus() = default;

EventBus::~EventBus() = default;

// The pointer is into a map node: adding other lists doesn't move it, but Sweep may erase it.
EventBus::List<EventBus::Handler>* EventBus::FindList(std::string_view group, std::string_view name) {
    auto g = lists_.find(group);
    if (g == lists_.end()) {
        return nullptr;
    }
    auto n = g->second.find(name);
    return n == g->second.end() ? nullptr : &n->second;
}

Core::Subscription EventBus::Register(std::string name, std::string group, Handler handler) {
    if (!handler) {
        return {};
    }
    // The subscription carries only the id and undoes the registration through Unregister; the
    // empty key keeps the handler out of duplicate checks.
    return anchor_.Make<&EventBus::Unregister>(
        *this, Add(std::move(name), std::move(group), std::move(handler), {}));
}

bool EventBus::Register(std::string name, std::string group, Handler handler, const HandlerKey& key) {
    assert(!key.Empty() && "a keyed registration needs a key");
    // Where asserts are compiled out, an empty key is still refused here, since Remove could never
    // match it.
    if (key.Empty()) {
        Core::Log::Error("EventBus: a keyed registration of '" + name + "' without a key is ignored");
        return false;
    }
    if (!handler) {
        return false;
    }
    if (List<Handler>* list = FindList(group, name)) {
        for (const Entry<Handler>& e : list->entries) {
            // Dead entries don't count, so a handler removed during a call can be registered again
            // before the sweep.
            if (e.alive && e.key == key) {
                return false;
            }
        }
    }
    Add(std::move(name), std::move(group), std::move(handler), key);
    return true;
}

uint64_t EventBus::Add(std::string name, std::string group, Handler handler, const HandlerKey& key) {
    // Handlers and observers draw ids from the same counter, so an id is unique in places_.
    const uint64_t id = nextId_++;
    // Group and name are copied into the map keys here, as the next statement moves them away.
    lists_[group][name].entries.push_back({id, std::move(handler), key, true});
    places_.emplace(id, Place{std::move(group), std::move(name), false});
    return id;
}

Core::Subscription EventBus::AddObserver(Observer observer) {
    if (!observer) {
        return {};
    }
    const uint64_t id = nextId_++;
    observers_.entries.push_back({id, std::move(observer), {}, true});
    places_.emplace(id, Place{{}, {}, true});
    return anchor_.Make<&EventBus::Unregister>(*this, id);
}

template <class Fn>
void EventBus::MarkDead(List<Fn>& list, uint64_t id) {
    for (Entry<Fn>& e : list.entries) {
        if (e.id == id && e.alive) {
            // Only marked, because the entry may be the one running now; erasing it would destroy
            // its function in mid-call.
            e.alive = false;
            list.dirty = true;
            return;
        }
    }
}

void EventBus::Unregister(uint64_t id) {
    auto place = places_.find(id);
    if (place == places_.end()) {
        return;
    }
    // Moved out before the erase, because the names are still needed for the lookup and the sweep
    // below.
    Place where = std::move(place->second);
    places_.erase(place);
    if (where.observer) {
        MarkDead(observers_, id);
        // If a call is walking the observers, its Walk does the erasing when it ends.
        if (observers_.calling == 0) {
            std::erase_if(observers_.entries, [](const Entry<Observer>& e) { return !e.alive; });
            observers_.dirty = false;
        }
        return;
    }
    if (List<Handler>* list = FindList(where.group, where.name)) {
        MarkDead(*list, id);
        Sweep(where.group, where.name);
    }
}

bool EventBus::Remove(std::string_view name, std::string_view group, const HandlerKey& key) {
    if (key.Empty()) {
        return false;
    }
    List<Handler>* list = FindList(group, name);
    if (!list) {
        return false;
    }
    for (const Entry<Handler>& e : list->entries) {
        if (e.alive && e.key == key) {
            // This may erase the entry and the whole list, so the loop must not go on after it.
            Unregister(e.id);
            return true;
        }
    }
    return false;
}

// Drops removed entries, and the list itself once empty, unless a call is walking the list.
void EventBus::Sweep(std::string_view group, std::string_view name) {
    auto g = lists_.find(group);
    if (g == lists_.end()) {
        return;
    }
    auto n = g->second.find(name);
    // The outermost Walk sweeps again on its way out, so nothing marked is left behind.
    if (n == g->second.end() || n->second.calling > 0) {
        return;
    }
    List<Handler>& list = n->second;
    if (list.dirty) {
        std::erase_if(list.entries, [](const Entry<Handler>& e) { return !e.alive; });
        list.dirty = false;
    }
    // Empty lists and groups are dropped, so names no longer in use don't pile up in the maps.
    if (list.entries.empty()) {
        g->second.erase(n);
        if (g->second.empty()) {
            lists_.erase(g);
        }
    }
}

void EventBus::Call(std::string_view name, std::string_view group, const std::any& payload) {
    if (!observers_.entries.empty()) {
        struct Walk {
            List<Observer>& list;
            ~Walk() {
                // With a nested call the counter goes 1, 2, 1, 0: the inner walk leaves the
                // entries alone and the outer one erases them. As a destructor it also does so
                // when an observer throws.
                if (--list.calling == 0 && list.dirty) {
                    std::erase_if(list.entries, [](const Entry<Observer>& e) { return !e.alive; });
                    list.dirty = false;
                }
            }
        };
        // Fixed before the loop, so observers added by an observer wait for the next call.
        const size_t count = observers_.entries.size();
        ++observers_.calling;
        Walk walk{observers_};
        for (size_t i = 0; i < count; ++i) {
            Entry<Observer>& e = observers_.entries[i];
            if (e.alive) {
                e.fn(name, group, payload);
            }
        }
    }

    // Looked up only after the observers have run, since they may add or remove handlers and so
    // create or erase this list.
    List<Handler>* list = FindList(group, name);
    if (!list) {
        return;
    }
    // Only the entries present now take part: later ones are appended past `count`. The list's map node
    // stays put while `calling` is raised, so `list` stays valid through re-entrant calls.
    struct Walk {
        EventBus& bus;
        List<Handler>& list;
        std::string_view group;
        std::string_view name;
        ~Walk() {
            if (--list.calling == 0 && list.dirty) {
                bus.Sweep(group, name);
            }
        }
    };
    const size_t count = list->entries.size();
    ++list->calling;
    Walk walk{*this, *list, group, name};
    // The test comes before the decrement, so the unsigned index doesn't wrap: a count of 3 visits
    // 2, 1, 0, and 0 visits nothing.
    for (size_t i = count; i-- > 0;) {
        Entry<Handler>& e = list->entries[i];
        // Tested just before the call, so a handler removed by one that ran earlier in this walk
        // is skipped.
        if (e.alive) {
            e.fn(payload);
        }
    }
}

}  // namespace App

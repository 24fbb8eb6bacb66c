#pragma once
// OrderedMap<V>: a record member keyed by text that keeps its entries in insertion order, in memory and
// in the record text (a JSON object whose members follow that order). Reading a JSON record keeps the
// text's order; the binary and XML formats read back sorted by key. Lookups are linear: meant for the
// few entries a record holds.
#include <string>
#include <utility>
#include <vector>

namespace Norvik::Extra::Persist {

template <class V>
class OrderedMap {
public:
    using key_type = std::string;
    using mapped_type = V;
    using value_type = std::pair<std::string, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // The entry of key; a new one with a default value is appended when there is none.
    V& operator[](const std::string& key) {
        if (auto it = find(key); it != end()) {
            return it->second;
        }
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    iterator find(const std::string& key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                return it;
            }
        }
        return entries_.end();
    }
    const_iterator find(const std::string& key) const {
        return const_cast<OrderedMap*>(this)->find(key);
    }
    bool contains(const std::string& key) const { return find(key) != end(); }
    // Removes the entry of key, keeping the order of the others.
    void erase(const std::string& key) {
        if (auto it = find(key); it != end()) {
            entries_.erase(it);
        }
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries_;
};

}  // namespace Norvik::Extra::Persist

/*
 * Keeps the SDK's values in a bound preferences store and maintains a text registry of what was
 * written. The typed setters add the prefix and pass to the InnerSet functions, which write the
 * value and then register its key and type through RecordKey. GetAll goes the other way: it parses
 * the registry and reads each listed key with the getter of its type. All calls share the one
 * store pointer set by Bind, so Bind must come before any value is expected to persist. None of
 * the setters calls Save; that is left to the caller.
 */
#include "services/vexa/VexaStore.h"

#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/io/Preferences.h"
#include "services/vexa/VexaBase.h"

namespace VexaNS {
namespace {

Io::Preferences* g_preferences = nullptr;

Io::Preferences* Store() {
    return g_preferences;
}

// Callers pass bare names; a name that already has the prefix would get it twice.
std::string FullKey(std::string_view name) {
    return std::string(VexaStore::keyPrefix) + std::string(name);
}

// An entry is found only where one starts (at the front or after a ","), so a key that ends with
// another key's text does not hide it.
bool HasEntry(std::string_view registry, std::string_view entry) {
    // Searching for "VEXA_a#1," in "VEXA_VEXA_a#1," matches at 5, after a "_", so it does not
    // count and the search goes on from 6. The comma that ends the entry guards the other side.
    for (std::size_t at = registry.find(entry); at != std::string_view::npos;
         at = registry.find(entry, at + 1)) {
        if (at == 0 || registry[at - 1] == ',') {
            return true;
        }
    }
    return false;
}

// Whether the store holds a value of that registry type under the key (a getter of another type gives
// its default, whatever the default is).
bool StoredAs(const Io::Preferences& store, const std::string& key, char type) {
    // Two probes with different defaults tell a stored value from a missing one. A stored integer
    // 0 equals the first default but differs from the second default 1, so it is found; a missing
    // key returns both defaults and is not.
    switch (type) {
        case '1':
            return store.GetInt(key, 0) != 0 || store.GetInt(key, 1) != 1;
        case '2':
            return store.GetString(key, "a") != "a" || store.GetString(key, "b") != "b";
        default:
            return store.GetFloat(key, 0.0f) != 0.0f || store.GetFloat(key, 1.0f) != 1.0f;
    }
}

}  // namespace

void VexaStore::Bind(Io::Preferences* preferences) {
    g_preferences = preferences;
}

int32_t VexaStore::GetInt(std::string_view name, int32_t defaultValue) {
    Io::Preferences* store = Store();
    return store != nullptr ? store->GetInt(FullKey(name), defaultValue) : defaultValue;
}

void VexaStore::SetInt(std::string_view name, int32_t value) {
    InnerSetInt(FullKey(name), value);
}

void VexaStore::AddInt(std::string_view name, int32_t value) {
    // A missing key counts from 0. Writing through SetInt also registers the key on its first use.
    SetInt(name, GetInt(name, 0) + value);
}

std::string VexaStore::GetString(std::string_view name, std::string_view defaultValue) {
    Io::Preferences* store = Store();
    return store != nullptr ? store->GetString(FullKey(name), defaultValue) : std::string(defaultValue);
}

void VexaStore::SetString(std::string_view name, std::string_view value) {
    InnerSetString(FullKey(name), value);
}

float VexaStore::GetFloat(std::string_view name, float defaultValue) {
    Io::Preferences* store = Store();
    return store != nullptr ? store->GetFloat(FullKey(name), defaultValue) : defaultValue;
}

void VexaStore::SetFloat(std::string_view name, float value) {
    InnerSetFloat(FullKey(name), value);
}

void VexaStore::AddFloat(std::string_view name, float value) {
    SetFloat(name, GetFloat(name, 0.0f) + value);
}

void VexaStore::Save() {
    if (Io::Preferences* store = Store()) {
        store->Save();
    }
}

// Takes the key with its prefix and adds none. The key is registered only after the store reports
// the write as done, so a failed write adds no entry to the registry.
void VexaStore::InnerSetInt(std::string_view fullKey, int32_t value) {
    Io::Preferences* store = Store();
    if (store == nullptr) {
        Core::Log::Error("vexa: no preferences store; a write was dropped");
        return;
    }
    if (store->SetInt(fullKey, value)) {
        RecordKey(fullKey, 1);
    }
}

void VexaStore::InnerSetString(std::string_view fullKey, std::string_view value) {
    Io::Preferences* store = Store();
    if (store == nullptr) {
        Core::Log::Error("vexa: no preferences store; a write was dropped");
        return;
    }
    if (store->SetString(fullKey, value)) {
        RecordKey(fullKey, 2);
    }
}

void VexaStore::InnerSetFloat(std::string_view fullKey, float value) {
    Io::Preferences* store = Store();
    if (store == nullptr) {
        Core::Log::Error("vexa: no preferences store; a write was dropped");
        return;
    }
    if (store->SetFloat(fullKey, value)) {
        RecordKey(fullKey, 3);
    }
}

// Entries are added and never removed. A key written first as an integer and later as text leaves
// "VEXA_a#1,VEXA_a#2,", and GetAll sorts out which one holds.
void VexaStore::RecordKey(std::string_view fullKey, int type) {
    VexaBase::Log("add key " + std::string(fullKey));
    // The value itself is already stored at this point; such a key can still be read by name but
    // is absent from GetAll.
    if (fullKey.find(',') != std::string_view::npos) {
        // A comma would split the entry in two and corrupt the listing of every later key.
        Core::Log::Error("vexa: a key with a comma cannot be registered: " + std::string(fullKey));
        return;
    }
    Io::Preferences* store = Store();
    if (store == nullptr) {
        return;
    }
    std::string entry = std::string(fullKey) + "#" + std::to_string(type) + ",";
    std::string registry = store->GetString(ALL_KEYS, "");
    if (HasEntry(registry, entry)) {
        return;
    }
    registry += entry;
    VexaBase::Log("save " + std::string(ALL_KEYS) + " " + registry);
    // Written directly to the store: going through InnerSetString would register the registry key
    // in its own list.
    store->SetString(ALL_KEYS, registry);
}

std::vector<std::pair<std::string, std::string>> VexaStore::GetAll() {
    std::vector<std::pair<std::string, std::string>> all;
    Io::Preferences* store = Store();
    if (store == nullptr) {
        return all;
    }
    // The well-formed entries, in registry order.
    struct Entry {
        std::string key;
        char type;
    };
    // Two passes are needed, because whether a key has several entries is known only once the
    // whole registry has been read.
    std::vector<Entry> entries;
    std::map<std::string, int, std::less<>> occurrences;
    const std::string registry = store->GetString(ALL_KEYS, "");
    std::size_t start = 0;
    while (start < registry.size()) {
        std::size_t comma = registry.find(',', start);
        // A last piece without its comma is still read, and start then lies past the end, which
        // stops the loop.
        if (comma == std::string::npos) {
            comma = registry.size();
        }
        std::string_view piece(registry.data() + start, comma - start);
        start = comma + 1;
        // The type digit follows the last "#", so a "#" inside a key does not confuse it.
        std::size_t hash = piece.rfind('#');
        // In "VEXA_a#1" the "#" is at 6 and the size is 8, so exactly one character follows it.
        // Pieces without a "#", with a longer suffix or with a digit outside 1 to 3 are skipped
        // and the rest is still listed.
        if (hash == std::string_view::npos || piece.size() != hash + 2 || piece[hash + 1] < '1' ||
            piece[hash + 1] > '3') {
            continue;
        }
        entries.push_back({std::string(piece.substr(0, hash)), piece[hash + 1]});
        ++occurrences[entries.back().key];
    }
    std::set<std::string, std::less<>> listed;
    for (const Entry& e : entries) {
        if (listed.contains(e.key)) {
            continue;
        }
        // A key registered with two types is listed once, with the type it holds now.
        if (occurrences[e.key] > 1 && !StoredAs(*store, e.key, e.type)) {
            continue;
        }
        std::string text;
        if (e.type == '1') {
            text = std::to_string(store->GetInt(e.key, 0));
        } else if (e.type == '2') {
            text = store->GetString(e.key, "");
        } else {
            text = VexaBase::FloatToStirng(store->GetFloat(e.key, 0.0f));
        }
        // Marked only once it is really listed; marking an entry skipped for its type would hide
        // the later one that holds the value.
        listed.insert(e.key);
        all.emplace_back(e.key, std::move(text));
    }
    return all;
}

}  // namespace VexaNS

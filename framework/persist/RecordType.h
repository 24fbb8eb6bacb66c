#pragma once
// What a record class declares (its member list, see Record.h) and what the serializers and stores know
// of it, without the readers and writers: a header that only names records includes this one, and the
// JSON code is compiled where Record.h is included. RecordTypeOf<T> is instantiated for each stored
// class once, in its own library: `template const RecordType& RecordTypeOf<T>();` beside Record.h.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/io/JsonFwd.h"

namespace Norvik::Extra::Persist {

class IBaseEntity;  // framework/persist/IBaseEntity.h

// One listed member: its name in the text and its pointer.
template <class C, class M>
struct Field {
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr Field<C, M> Member(const char* name, M C::*member) {
    return {name, member};
}

template <class T>
concept Record = std::is_class_v<T> && std::is_default_constructible_v<T> && requires {
    T::Fields();
};

// The simple name of a class: without namespaces (and without template arguments' namespaces).
std::string SimpleTypeName(const std::type_info& type);

// What the serializers and stores know of one record class, erased from its type.
struct RecordType {
    std::type_index type;
    std::string name;  // the simple class name
    void (*writeJson)(const void* record, Io::Json::RecordWriter& writer);
    Io::Json::Value (*toTree)(const void* record);
    // Reads the tree into the record; throws RecordFormatError when a member does not fit, or when the
    // tree is an object that holds none of the record's members.
    void (*fromTree)(const Io::Json::Value& tree, void* record);
    // The same for a tree that keeps the text's member order (JSON record texts).
    void (*fromOrderedTree)(const Io::Json::OrderedValue& tree, void* record);
    std::shared_ptr<void> (*create)();
    // The record as an entity, or nullptr when its class is no BaseEntity.
    IBaseEntity* (*asEntity)(void* record);
};

// The one RecordType of T. Defined in Record.h.
template <Record T>
const RecordType& RecordTypeOf();

}  // namespace Norvik::Extra::Persist

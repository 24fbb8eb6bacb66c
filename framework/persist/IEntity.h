#pragma once
// IEntity: the typed record store over IPersist. It hands out one live object per record class and id
// (identifier "<simple class name>_<id>"): the cached one, else the stored one, else a new record with
// that Id, saved at once. Callers share that object, change it in place and call its UpdateEntity().
// The cache only grows. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/extra/ManagerProvider.h"
#include "framework/persist/IBaseEntity.h"
#include "framework/persist/RecordType.h"

namespace Norvik::Extra::Persist {

class IEntity {
public:
    virtual ~IEntity() = default;

    // The record of T with Id 1.
    template <Record T>
    std::shared_ptr<T> Get() {
        return Get<T>(1);
    }
    // The record of T with that id; never nullptr.
    template <Record T>
    std::shared_ptr<T> Get(int32_t id) {
        static_assert(std::is_base_of_v<IBaseEntity, T>, "typed records derive from BaseEntity<T>");
        return std::static_pointer_cast<T>(GetRecord(RecordTypeOf<T>(), id));
    }
    // Not offered by the store: always empty.
    template <Record T>
    std::vector<std::shared_ptr<T>> GetAll(int32_t /*count*/) {
        return {};
    }
    // Saves the record under its own class name and Id; the cache is not touched.
    template <Record T>
    void Save(const T& record) {
        static_assert(std::is_base_of_v<IBaseEntity, T>, "typed records derive from BaseEntity<T>");
        Save(static_cast<const IBaseEntity&>(record));
    }
    virtual void Save(const IBaseEntity& record) = 0;

    // The erased form of Get: an object of type.type.
    virtual std::shared_ptr<void> GetRecord(const RecordType& type, int32_t id) = 0;
};

// Start (fetches IPersist; no error) and quit (nothing) of the entity store.
class IEntityInternal : public IManagerInternal {};

}  // namespace Norvik::Extra::Persist

#pragma once
// IBaseEntity: what the typed record store knows of every typed record.
#include <cstdint>

namespace Norvik::Extra::Persist {

struct RecordType;

class IBaseEntity {
public:
    virtual ~IBaseEntity() = default;
    // 0 for a record made with its constructor; the id asked for when the entity store made it.
    virtual int32_t Id() const = 0;
    virtual void SetId(int32_t id) = 0;
    // Saves the whole record through IEntity under "<class name>_<Id>".
    virtual void UpdateEntity() = 0;
    // The record's own class, and the address of the record as that class.
    virtual const RecordType& GetRecordType() const = 0;
    virtual const void* RecordObject() const = 0;
};

}  // namespace Norvik::Extra::Persist

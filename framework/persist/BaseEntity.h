#pragma once
// BaseEntity<T>: base of every typed record (T is the record class itself). Id is 0 after construction;
// the entity store sets it to the id it was asked for. UpdateEntity saves the record through the IEntity
// of the framework's container (an error in the log when there is none).
#include <cstdint>
#include <tuple>

#include "framework/extra/Services.h"
#include "framework/persist/IEntity.h"
#include "framework/persist/RecordType.h"
#include "platform/core/Log.h"

namespace Norvik::Extra::Persist {

template <class T>
class BaseEntity : public IBaseEntity {
public:
    using RecordBase = BaseEntity<T>;

    int32_t Id() const override { return id_; }
    void SetId(int32_t id) override { id_ = id; }

    void UpdateEntity() override {
        std::shared_ptr<IEntity> entity = Services::Find<IEntity>();
        if (!entity) {
            Core::Log::Error("BaseEntity: no entity store to save a " + GetRecordType().name);
            return;
        }
        entity->Save(static_cast<const IBaseEntity&>(*this));
    }

    const RecordType& GetRecordType() const override { return RecordTypeOf<T>(); }
    const void* RecordObject() const override { return static_cast<const T*>(this); }

    static constexpr auto Fields() { return std::tuple{Member("Id", &BaseEntity::id_)}; }

private:
    int32_t id_ = 0;
};

}  // namespace Norvik::Extra::Persist

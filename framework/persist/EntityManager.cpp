#include "framework/persist/EntityManager.h"

#include <stdexcept>

#include "platform/app/Container.h"
#include "platform/core/Log.h"

namespace Norvik::Extra::Persist {

EntityManager::EntityManager(App::Container& services) : services_(&services) {}

EntityManager::EntityManager(std::shared_ptr<IPersist> persist) : persist_(std::move(persist)) {}

Async::Task<std::optional<App::StartError>> EntityManager::Start() {
    if (services_ != nullptr) {
        persist_ = services_->Resolve<IPersist>();
        if (!persist_) {
            throw std::runtime_error("EntityManager: no persistence service is bound");
        }
    }
    co_return std::nullopt;
}

std::string EntityManager::GetIdentifier(const IBaseEntity& record) {
    return Core::Format("{0}_{1}", record.GetRecordType().name, record.Id());
}

std::shared_ptr<void> EntityManager::GetRecord(const RecordType& type, int32_t id) {
    const std::string identifier = Core::Format("{0}_{1}", type.name, id);
    if (auto it = cache_.find(identifier); it != cache_.end()) {
        if (it->second.type->type == type.type) {
            return it->second.object;
        }
        // Two record classes of one simple name would share a file: a wiring fault, kept apart here.
        Core::Log::Error("EntityManager: \"" + identifier + "\" is already held by another record class");
        std::shared_ptr<void> fresh = type.create();
        type.asEntity(fresh.get())->SetId(id);
        return fresh;
    }
    if (!persist_) {
        throw std::logic_error("EntityManager: used before its start");
    }
    std::shared_ptr<void> record = persist_->LoadRecord(identifier, type, nullptr, {});
    if (record) {
        // The file name is what the next run reads: a record whose text lacks its Id, or holds another,
        // would otherwise save every later update under that other name.
        IBaseEntity* entity = type.asEntity(record.get());
        if (entity->Id() != id) {
            Core::Log::Warning(Core::Format("EntityManager: record \"{0}\" held Id {1}; it keeps Id {2}",
                                            identifier, entity->Id(), id));
            entity->SetId(id);
        }
    } else {
        record = type.create();
        type.asEntity(record.get())->SetId(id);
        persist_->SaveRecord(identifier, record.get(), type, {});
    }
    cache_[identifier] = Cached{record, &type};
    return record;
}

void EntityManager::Save(const IBaseEntity& record) {
    if (!persist_) {
        throw std::logic_error("EntityManager: used before its start");
    }
    persist_->SaveRecord(GetIdentifier(record), record.RecordObject(), record.GetRecordType(), {});
}

}  // namespace Norvik::Extra::Persist

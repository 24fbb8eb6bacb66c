#pragma once
// EntityManager: the typed record store (IEntity) with its start and quit (IEntityInternal).
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/persist/IEntity.h"
#include "framework/persist/IPersist.h"
#include "platform/core/Format.h"

namespace App {
class Container;
}

namespace Norvik::Extra::Persist {

class EntityManager : public IEntity, public IEntityInternal {
public:
    // Start fetches IPersist from this container.
    explicit EntityManager(App::Container& services);
    // A store over a given persistence service (Start then does nothing more).
    explicit EntityManager(std::shared_ptr<IPersist> persist);

    void Save(const IBaseEntity& record) override;
    std::shared_ptr<void> GetRecord(const RecordType& type, int32_t id) override;
    using IEntity::Save;

    Async::Task<std::optional<App::StartError>> Start() override;
    void Quit() override {}

    // "<simple name of T>_1".
    template <Record T>
    static std::string GetIdentifier() {
        return GetIdentifier<T>(1);
    }
    // "<simple name of T>_<id>".
    template <Record T>
    static std::string GetIdentifier(int32_t id) {
        return Core::Format("{0}_{1}", RecordTypeOf<T>().name, id);
    }
    // "<the record's own class name>_<its Id>".
    static std::string GetIdentifier(const IBaseEntity& record);

private:
    struct Cached {
        std::shared_ptr<void> object;
        const RecordType* type = nullptr;
    };
    App::Container* services_ = nullptr;
    std::shared_ptr<IPersist> persist_;
    std::unordered_map<std::string, Cached> cache_;
};

}  // namespace Norvik::Extra::Persist

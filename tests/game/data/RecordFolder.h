#pragma once
// The typed record store over a fresh data folder, reachable the way the records save themselves (the
// framework's container), on a synced game clock that the test sets.

#include <filesystem>
#include <memory>
#include <string>

#include "framework/extra/Services.h"
#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "platform/app/Container.h"
#include "platform/io/Files.h"
#include "support/GameDataFolder.h"

namespace GameTest {

inline const std::string kBom = "\xEF\xBB\xBF";

class RecordFolder : protected TestSupport::GameDataFolder {
protected:
    RecordFolder() {
        services_.Instance<Norvik::Extra::Persist::IEntity>(entity_);
        Norvik::Extra::Services::Use(&services_);
    }
    ~RecordFolder() { Norvik::Extra::Services::Use(nullptr); }

    // The record file's bytes as they are now ("<missing>" without one).
    std::string FileText(const std::string& identifier) const {
        return Io::Files::Read(dir() / identifier).value_or("<missing>");
    }
    // The record as the next run of the app reads it from its file.
    template <class T>
    std::shared_ptr<T> Stored() {
        Norvik::Extra::Persist::EntityManager fresh(persist_);
        return fresh.Get<T>();
    }

    std::shared_ptr<Norvik::Extra::Persist::PersistManager> persist_ =
        std::make_shared<Norvik::Extra::Persist::PersistManager>();
    std::shared_ptr<Norvik::Extra::Persist::EntityManager> entity_ =
        std::make_shared<Norvik::Extra::Persist::EntityManager>(persist_);
    App::Container services_;
};

}  // namespace GameTest

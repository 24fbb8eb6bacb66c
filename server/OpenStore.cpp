/*
 * Picks the SQLite or the PostgreSQL store and returns it as a BatchStore, by the configured kind
 * when serving and by the form of the location when reading.
 */
#include "server/OpenStore.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace Redeem {
namespace {

// Passes on the status of a failed open, and otherwise moves ownership into the base pointer.
template <class Store>
Core::Result<std::unique_ptr<BatchStore>> Widen(Core::Result<std::unique_ptr<Store>> opened) {
    if (!opened.ok()) {
        return opened.status();
    }
    return std::unique_ptr<BatchStore>(std::move(opened).value());
}

}  // namespace

Core::Result<std::unique_ptr<BatchStore>> OpenStore(const Settings& settings) {
    if (settings.storeKind == StoreKind::PostgreSql) {
        return Widen(PostgresStore::Open(settings.storeUrl));
    }
    return Widen(SqliteStore::Open(settings.storePath));
}

Core::Result<std::unique_ptr<BatchStore>> OpenStoreForReading(const std::string& location) {
    // Anything without one of these prefixes is taken as a SQLite path.
    if (location.starts_with("postgresql://") || location.starts_with("postgres://")) {
        return Widen(PostgresStore::OpenReadOnly(location));
    }
    return Widen(SqliteStore::OpenReadOnly(location));
}

}  // namespace Redeem

#pragma once
// Opens the store the settings name: the SQLite file or the PostgreSQL database.

#include "server/Settings.h"
#include "server/SubmissionStore.h"

#include <memory>

namespace Redeem {

// For serving: creates or migrates the schema. Errors name the store, never a password.
[[nodiscard]] Core::Result<std::unique_ptr<BatchStore>> OpenStore(const Settings& settings);

// For the listing: reads an existing store only. location: a SQLite path or a postgresql:// URL.
[[nodiscard]] Core::Result<std::unique_ptr<BatchStore>> OpenStoreForReading(const std::string& location);

}  // namespace Redeem

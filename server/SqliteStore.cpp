/*
 * Keeps redeem submissions in one SQLite table. Opening for writing prepares the file, the WAL
 * journal and the schema before the caller gets a store, while opening for reading leaves the
 * database as it is. RecordBatch wraps a group of submissions in one write transaction, and Write
 * turns each into a row: a new accept, a repeat of an earlier accept, or a refusal. Outcomes hold
 * only once COMMIT succeeds, so a failed commit replaces them all. Listing and writing share one
 * connection and take turns on its mutex.
 */
#include "server/SqliteStore.h"

#include "platform/io/Crypto.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace Redeem {
namespace {

// Stored in the file as user_version. Raise it whenever the columns in kSchema change: IF NOT
// EXISTS leaves an old table untouched, so this number is what makes Open refuse it.
constexpr int kSchemaVersion = 2;

// SQLite counts NULLs as distinct under UNIQUE, so many rows can go without a review id.
// AUTOINCREMENT never reuses an id, which lets ORDER BY id stand for insertion order. The index
// serves the lookup in kFirstAccepted.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS submissions ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " review_id TEXT UNIQUE,"  // NULL for a refused submission and a repeat
    " time_ms INTEGER NOT NULL,"
    " game_id TEXT NOT NULL, package_name TEXT NOT NULL, system TEXT NOT NULL,"
    " device_id TEXT NOT NULL, idfa TEXT NOT NULL,"
    " item_currency TEXT NOT NULL, item_name TEXT NOT NULL,"
    " item_value_cents INTEGER NOT NULL, amount_cents INTEGER NOT NULL,"
    " account TEXT NOT NULL, email TEXT NOT NULL, achievement TEXT NOT NULL,"
    " status TEXT NOT NULL CHECK (status IN ('accepted', 'refused', 'repeat')), reason TEXT NOT NULL,"
    " repeat_review_id TEXT, body_hash TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS submissions_by_body ON submissions (device_id, body_hash);";

// The parameter numbers must match the bind calls in Write. The id is left out so that SQLite
// assigns it.
constexpr const char* kInsert =
    "INSERT INTO submissions (review_id, time_ms, game_id, package_name, system, device_id, idfa,"
    " item_currency, item_name, item_value_cents, amount_cents, account, email, achievement, status, reason,"
    " repeat_review_id, body_hash)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)";

// Matches accepted rows only, so a repeat points at a real accept, never at another repeat, and a
// stream of repeats does not extend the window.
constexpr const char* kFirstAccepted =
    "SELECT id, review_id, time_ms FROM submissions WHERE device_id = ?1 AND body_hash = ?2"
    " AND status = 'accepted' AND time_ms >= ?3 ORDER BY id DESC LIMIT 1";

// COALESCE shows a repeat under the review id of the row it repeats; a refused row has neither and
// reads as empty. List reads these columns by position, so the order matters.
constexpr const char* kList =
    "SELECT id, COALESCE(review_id, repeat_review_id), time_ms, game_id, package_name, system, device_id,"
    " idfa, item_currency, item_name, item_value_cents, amount_cents, account, email, achievement, status,"
    " reason, body_hash FROM submissions ORDER BY id";

// Finalizes on every path out of a function.
struct Statement {
    // Stays null when prepare fails; sqlite3_finalize ignores null.
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// sqlite3_errmsg describes the latest call on the connection, so build the error before a rollback
// or close replaces that text. A null db means SQLite could not allocate the handle.
Core::Status Error(sqlite3* db, const std::string& path, const char* what) {
    return Core::UnavailableError("store " + path + ": " + what + ": " +
                                  (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

// Runs several statements split by semicolons, as kSchema needs, and drops any result rows.
bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Takes the length from SQLite rather than from a terminator, so a NUL byte inside the text
// survives. A NULL column becomes an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text),
                                         static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller may pass a temporary that is gone
// before the statement runs.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// For the nullable columns. Empty texts in review_id would collide with each other under UNIQUE;
// NULLs do not.
void BindTextOrNull(sqlite3_stmt* stmt, int index, const std::string& text) {
    if (text.empty()) {
        sqlite3_bind_null(stmt, index);
    } else {
        BindText(stmt, index, text);
    }
}

// Gives 0 for a file that never had a version set, and -1 when it cannot be read; neither equals
// kSchemaVersion.
int UserVersion(sqlite3* db) {
    Statement version;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version.stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(version.stmt) != SQLITE_ROW) {
        return -1;
    }
    return sqlite3_column_int(version.stmt, 0);
}

// Tells a new file from an old store, which the version alone cannot do: both may report 0.
bool HasTable(sqlite3* db) {
    Statement table;
    return sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'submissions'",
                              -1, &table.stmt, nullptr) == SQLITE_OK &&
           sqlite3_step(table.stmt) == SQLITE_ROW;
}

}  // namespace

// An id is "R" and 16 lowercase hex digits, two for each random byte: 0xA7 adds "a7". Write turns
// an empty id into a failed submission.
ReviewIdSource RandomReviewIds() {
    return [] {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string bytes = Io::Crypto::SecureRandomBytes(8);
        if (bytes.size() != 8) {
            return std::string();  // no id rather than a guessable one
        }
        std::string id = "R";
        // Unsigned, because a negative char shifted right would index before the start of kHex.
        for (unsigned char b : bytes) {
            id += kHex[b >> 4];
            id += kHex[b & 0x0f];
        }
        return id;
    };
}

Core::Result<std::unique_ptr<SqliteStore>> SqliteStore::Open(const std::string& path) {
    std::error_code ec;
    std::filesystem::path file(path);
    if (file.has_parent_path()) {
        // The error code keeps this from throwing; if the directory is still missing, creating the
        // file below fails and reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Account addresses live here: create the file readable by its owner only before SQLite opens it
    // (its -wal and -shm files take the same mode).
    int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Core::IoError("store " + path + ": cannot create the file");
    }
    ::close(fd);

    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE SQLite can only use the file made above, with its mode. An empty
    // file is a valid empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails: read its message first, then
        // close it.
        Core::Status error = Error(db, path, "cannot open");
        sqlite3_close(db);
        return error;
    }
    // The store owns the connection from here on, so every later return closes it.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    sqlite3_busy_timeout(db, 5000);
    // Another process opening the same new file may hold it for a moment: the journal switch does
    // not wait for it by itself.
    for (int attempt = 0;; ++attempt) {
        Statement mode;
        const bool switched = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr) ==
                                  SQLITE_OK &&
                              sqlite3_step(mode.stmt) == SQLITE_ROW && ColumnText(mode.stmt, 0) == "wal";
        if (switched) {
            break;
        }
        // Attempts 0 to 99 each sleep 50 ms, about 5 seconds in all; attempt 100 is the last.
        // Errors other than busy end the loop at once.
        if (sqlite3_errcode(db) != SQLITE_BUSY || attempt >= 100) {
            return Error(db, path, "cannot switch to the WAL journal");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // An accepted submission makes the device subtract its balance: it must survive a power cut.
    if (!Exec(db, "PRAGMA synchronous=FULL")) {
        return Error(db, path, "cannot prepare the schema");
    }
    // Version check and schema in one write transaction, so processes starting together see either
    // no table or a finished one.
    if (!Exec(db, "BEGIN IMMEDIATE")) {
        return Error(db, path, "cannot prepare the schema");
    }
    // With kSchemaVersion 2, a table at version 3 stops here and one at 0 or 1 stops at the next
    // check. A current table or none at all goes on.
    if (HasTable(db) && UserVersion(db) > kSchemaVersion) {
        Exec(db, "ROLLBACK");
        return Core::FailedPreconditionError("store " + path + ": schema version " +
                                             std::to_string(UserVersion(db)) +
                                             " was made by a newer redeem-server");
    }
    if (HasTable(db) && UserVersion(db) != kSchemaVersion) {
        Exec(db, "ROLLBACK");
        return Core::FailedPreconditionError(
            "store " + path + ": made by an older redeem-server; move it aside to start a new one");
    }
    // SQLite rolls back schema changes and user_version like row data, so a crash cannot leave a
    // table without its version.
    if (!Exec(db, kSchema) || !Exec(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str()) ||
        !Exec(db, "COMMIT")) {
        Core::Status error = Error(db, path, "cannot prepare the schema");
        Exec(db, "ROLLBACK");
        return error;
    }
    return store;
}

// Changes neither journal nor schema. The existence test gives a plain "no such file" in place of
// SQLite's general open error.
Core::Result<std::unique_ptr<SqliteStore>> SqliteStore::OpenReadOnly(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        return Core::NotFoundError("store " + path + ": no such file");
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        Core::Status error = Error(db, path, "cannot open");
        sqlite3_close(db);
        return error;
    }
    sqlite3_busy_timeout(db, 5000);
    return std::unique_ptr<SqliteStore>(new SqliteStore(db));
}

SqliteStore::~SqliteStore() {
    // sqlite3_close refuses while statements are still open; each Statement here lives within a
    // single call, so none is left.
    sqlite3_close(db_);
}

// Gives one outcome per pending entry, in the same order. A row that fails alone keeps its own
// error while the others still commit. Write edits the entries in place.
std::vector<Core::Result<Recorded>> SqliteStore::RecordBatch(std::vector<Pending>& pending) {
    std::lock_guard lock(mutex_);
    std::vector<Core::Result<Recorded>> outcomes;
    outcomes.reserve(pending.size());
    const auto failAll = [&](const char* what) {
        Core::Status failure =
            Core::InternalError(std::string("store: ") + what + ": " + sqlite3_errmsg(db_));
        // Overwrites successes already collected, since their rows did not commit with the batch.
        outcomes.assign(pending.size(), Core::Result<Recorded>(failure));
        return std::move(outcomes);
    };
    // Takes the write lock before the repeat lookup, so no other process can insert the same body
    // between that lookup and the insert.
    if (!Exec(db_, "BEGIN IMMEDIATE")) {
        return failAll("cannot begin");
    }
    for (Pending& p : pending) {
        // Each row sees the earlier ones of this transaction: of two equal bodies in one batch,
        // the second can become a repeat of the first.
        outcomes.push_back(Write(p));
        // Some errors roll the whole transaction back; rows after it would commit one by one.
        if (sqlite3_get_autocommit(db_) != 0) {
            return failAll("the transaction was rolled back");
        }
    }
    if (!Exec(db_, "COMMIT")) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        Exec(db_, "ROLLBACK");
        return failAll("cannot commit");
    }
    return outcomes;
}

// Call with the mutex held, a transaction open and options set.
Core::Result<Recorded> SqliteStore::Write(Pending& pending) {
    Submission& s = pending.submission;
    const RecordOptions& options = *pending.options;
    std::string repeatOf;
    Recorded recorded;
    if (s.status == "accepted" && options.repeatWindowMs > 0) {
        Statement first;
        if (sqlite3_prepare_v2(db_, kFirstAccepted, -1, &first.stmt, nullptr) != SQLITE_OK) {
            return Core::InternalError("store: cannot look for a repeat");
        }
        BindText(first.stmt, 1, s.deviceId);
        BindText(first.stmt, 2, s.bodyHash);
        // The bound is inclusive: at time 100000 with a window of 60000, a row from 40000 matches
        // and one from 39999 does not.
        sqlite3_bind_int64(first.stmt, 3, s.timeMs - options.repeatWindowMs);
        int rc = sqlite3_step(first.stmt);
        if (rc == SQLITE_ROW) {
            recorded.repeat = true;
            recorded.reviewId = ColumnText(first.stmt, 1);
            recorded.timeMs = sqlite3_column_int64(first.stmt, 2);
            // Must happen before the status is bound and needsId is computed, so that the repeat
            // is stored as such and draws no id of its own.
            s.status = "repeat";
            s.reason = "repeat of submission " + std::to_string(sqlite3_column_int64(first.stmt, 0));
            repeatOf = recorded.reviewId;
        } else if (rc != SQLITE_DONE) {
            return Core::InternalError("store: cannot look for a repeat");
        }
    }
    Statement insert;
    if (sqlite3_prepare_v2(db_, kInsert, -1, &insert.stmt, nullptr) != SQLITE_OK) {
        return Core::InternalError(std::string("store: cannot insert: ") + sqlite3_errmsg(db_));
    }
    sqlite3_stmt* stmt = insert.stmt;
    sqlite3_bind_int64(stmt, 2, s.timeMs);
    BindText(stmt, 3, s.gameId);
    BindText(stmt, 4, s.packageName);
    BindText(stmt, 5, s.system);
    BindText(stmt, 6, s.deviceId);
    BindText(stmt, 7, s.idfa);
    BindText(stmt, 8, s.itemCurrency);
    BindText(stmt, 9, s.itemName);
    sqlite3_bind_int64(stmt, 10, s.itemValueCents);
    sqlite3_bind_int64(stmt, 11, s.amountCents);
    BindText(stmt, 12, s.account);
    BindText(stmt, 13, s.email);
    BindText(stmt, 14, s.achievement);
    BindText(stmt, 15, s.status);
    BindText(stmt, 16, s.reason);
    BindTextOrNull(stmt, 17, repeatOf);
    BindText(stmt, 18, s.bodyHash);
    const bool needsId = s.status == "accepted";
    // A new id is drawn on each of up to five tries, in case one is already taken.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (needsId) {
            s.reviewId = options.reviewIds ? options.reviewIds() : std::string();
            if (s.reviewId.empty()) {
                return Core::InternalError("store: no review id");
            }
        }
        BindTextOrNull(stmt, 1, needsId ? s.reviewId : std::string());
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            // The value belongs to the connection, and the mutex keeps other inserts off it.
            recorded.id = sqlite3_last_insert_rowid(db_);
            // A repeat keeps the first submission's review id and time, set during the lookup.
            if (!recorded.repeat) {
                recorded.reviewId = needsId ? s.reviewId : std::string();
                recorded.timeMs = s.timeMs;
            }
            return recorded;
        }
        // Reset allows another step and keeps the bindings, so only parameter 1 is bound again.
        sqlite3_reset(stmt);
        // Only review_id is UNIQUE, so a new id can cure this error alone.
        if (!needsId || sqlite3_extended_errcode(db_) != SQLITE_CONSTRAINT_UNIQUE) {
            break;
        }
    }
    return Core::InternalError(std::string("store: cannot insert: ") + sqlite3_errmsg(db_));
}

// Holding the mutex for the whole read keeps rows of an uncommitted batch on this connection out
// of the result.
Core::Result<std::vector<Submission>> SqliteStore::List() {
    std::lock_guard lock(mutex_);
    Statement list;
    if (sqlite3_prepare_v2(db_, kList, -1, &list.stmt, nullptr) != SQLITE_OK) {
        return Core::InternalError(std::string("store: cannot list: ") + sqlite3_errmsg(db_));
    }
    std::vector<Submission> rows;
    int rc = 0;
    while ((rc = sqlite3_step(list.stmt)) == SQLITE_ROW) {
        sqlite3_stmt* stmt = list.stmt;
        Submission s;
        s.id = sqlite3_column_int64(stmt, 0);
        s.reviewId = ColumnText(stmt, 1);
        s.timeMs = sqlite3_column_int64(stmt, 2);
        s.gameId = ColumnText(stmt, 3);
        s.packageName = ColumnText(stmt, 4);
        s.system = ColumnText(stmt, 5);
        s.deviceId = ColumnText(stmt, 6);
        s.idfa = ColumnText(stmt, 7);
        s.itemCurrency = ColumnText(stmt, 8);
        s.itemName = ColumnText(stmt, 9);
        s.itemValueCents = sqlite3_column_int64(stmt, 10);
        s.amountCents = sqlite3_column_int64(stmt, 11);
        s.account = ColumnText(stmt, 12);
        s.email = ColumnText(stmt, 13);
        s.achievement = ColumnText(stmt, 14);
        s.status = ColumnText(stmt, 15);
        s.reason = ColumnText(stmt, 16);
        s.bodyHash = ColumnText(stmt, 17);
        rows.push_back(std::move(s));
    }
    // The loop also ends on an error; the rows read so far are then dropped rather than passed off
    // as the full list.
    if (rc != SQLITE_DONE) {
        return Core::InternalError(std::string("store: cannot list: ") + sqlite3_errmsg(db_));
    }
    return rows;
}

}  // namespace Redeem

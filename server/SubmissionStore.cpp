/*
 * Stores submissions in a single SQLite table, one durable insert per call, and reads them all
 * back in id order. The factories return either a ready store or an error text that names the
 * path. Insert tells a taken review id apart from other failures, so the caller can choose another
 * id and call again. Inserts and listings run under one mutex because they share a connection.
 */
#include "server/SubmissionStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

namespace Redeem {
namespace {

// A refused submission has a NULL review_id, and UNIQUE lets any number of those coexist. The
// CHECK makes an insert with an unlisted status fail.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS submissions ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " review_id TEXT UNIQUE,"  // NULL for a refused submission
    " time_ms INTEGER NOT NULL,"
    " game_id TEXT NOT NULL, package_name TEXT NOT NULL, system TEXT NOT NULL,"
    " device_id TEXT NOT NULL, idfa TEXT NOT NULL,"
    " item_currency TEXT NOT NULL, item_name TEXT NOT NULL, item_value REAL NOT NULL, amount REAL NOT NULL,"
    " account TEXT NOT NULL, email TEXT NOT NULL, achievement TEXT NOT NULL,"
    " status TEXT NOT NULL CHECK (status IN ('accepted', 'refused')), reason TEXT NOT NULL)";

// Sixteen columns against sixteen numbered parameters: a new column needs a place in both lists
// and a bind in Insert.
constexpr const char* kInsert =
    "INSERT INTO submissions (review_id, time_ms, game_id, package_name, system, device_id, idfa,"
    " item_currency, item_name, item_value, amount, account, email, achievement, status, reason)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)";

// The select order is the index order in List, from 0 for id to 16 for reason.
constexpr const char* kList =
    "SELECT id, review_id, time_ms, game_id, package_name, system, device_id, idfa, item_currency, item_name,"
    " item_value, amount, account, email, achievement, status, reason FROM submissions ORDER BY id";

// Finalizes on every path out of a function.
struct Statement {
    // Null until a prepare succeeds, and finalizing null does nothing, so an early return needs no
    // special case.
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Call it straight after the failing SQLite call, because the message belongs to the connection's
// most recent one.
std::string Error(sqlite3* db, const std::string& path, const char* what) {
    return "store " + path + ": " + what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Returns an empty string for NULL, which is how a refused row's review id reads back. The
// explicit byte count keeps embedded NUL bytes.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text),
                                         static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// An empty string is bound as empty text, not as NULL, so it satisfies the NOT NULL columns.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Returns the store only after the journal, sync mode and table are in place. Once the unique_ptr
// holds the connection, a failing step just returns and the destructor closes it.
std::variant<std::unique_ptr<SubmissionStore>, std::string> SubmissionStore::Open(const std::string& path) {
    std::error_code ec;
    std::filesystem::path file(path);
    if (file.has_parent_path()) {
        // Does not throw; a directory that could not be made shows as the failed file creation
        // that follows.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Account addresses live here: create the file readable by its owner only before SQLite opens it
    // (its -wal and -shm files take the same mode).
    int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        return "store " + path + ": cannot create the file";
    }
    ::close(fd);

    sqlite3* db = nullptr;
    // Leaves out the create flag: the file already exists with its restricted mode.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        // The message lives in the handle, so it is copied out before the close.
        std::string error = Error(db, path, "cannot open");
        sqlite3_close(db);
        return error;
    }
    std::unique_ptr<SubmissionStore> store(new SubmissionStore(db));
    // Lets a statement wait up to 5 seconds for another connection's lock before it reports busy.
    sqlite3_busy_timeout(db, 5000);
    {
        Statement mode;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr) != SQLITE_OK ||
            sqlite3_step(mode.stmt) != SQLITE_ROW || ColumnText(mode.stmt, 0) != "wal") {
            return Error(db, path, "cannot switch to the WAL journal");
        }
    }
    // An accepted submission makes the device subtract its balance: it must survive a power cut.
    if (!Exec(db, "PRAGMA synchronous=FULL") || !Exec(db, kSchema)) {
        return Error(db, path, "cannot prepare the schema");
    }
    return store;
}

// Creates no file and runs no schema statement; a file without the table is noticed when List
// prepares its query.
std::variant<std::unique_ptr<SubmissionStore>, std::string> SubmissionStore::OpenReadOnly(
    const std::string& path) {
    if (!std::filesystem::exists(path)) {
        return "store " + path + ": no such file";
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        std::string error = Error(db, path, "cannot open");
        sqlite3_close(db);
        return error;
    }
    sqlite3_busy_timeout(db, 5000);
    return std::unique_ptr<SubmissionStore>(new SubmissionStore(db));
}

SubmissionStore::~SubmissionStore() {
    sqlite3_close(db_);
}

// Runs outside an explicit transaction, so a successful step is also the commit.
InsertResult SubmissionStore::Insert(const Submission& s) {
    std::lock_guard lock(mutex_);
    Statement insert;
    if (sqlite3_prepare_v2(db_, kInsert, -1, &insert.stmt, nullptr) != SQLITE_OK) {
        return InsertResult::Failed;
    }
    sqlite3_stmt* stmt = insert.stmt;
    // An empty text would count as a value under UNIQUE, and the second refused submission would
    // be taken for a duplicate.
    if (s.reviewId.empty()) {
        sqlite3_bind_null(stmt, 1);
    } else {
        BindText(stmt, 1, s.reviewId);
    }
    sqlite3_bind_int64(stmt, 2, s.timeMs);
    BindText(stmt, 3, s.gameId);
    BindText(stmt, 4, s.packageName);
    BindText(stmt, 5, s.system);
    BindText(stmt, 6, s.deviceId);
    BindText(stmt, 7, s.idfa);
    BindText(stmt, 8, s.itemCurrency);
    BindText(stmt, 9, s.itemName);
    sqlite3_bind_double(stmt, 10, s.itemValue);
    sqlite3_bind_double(stmt, 11, s.amount);
    BindText(stmt, 12, s.account);
    BindText(stmt, 13, s.email);
    BindText(stmt, 14, s.achievement);
    BindText(stmt, 15, s.status);
    BindText(stmt, 16, s.reason);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        return InsertResult::Stored;
    }
    // The extended code is needed: the plain one is the same for a failed CHECK or NOT NULL. As
    // review_id is the only UNIQUE column, this can only mean that its id is taken.
    if (sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_UNIQUE) {
        return InsertResult::DuplicateReviewId;
    }
    return InsertResult::Failed;
}

// An empty vector means an empty table, while nullopt means the read failed.
std::optional<std::vector<Submission>> SubmissionStore::List() {
    std::lock_guard lock(mutex_);
    Statement list;
    if (sqlite3_prepare_v2(db_, kList, -1, &list.stmt, nullptr) != SQLITE_OK) {
        return std::nullopt;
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
        s.itemValue = sqlite3_column_double(stmt, 10);
        s.amount = sqlite3_column_double(stmt, 11);
        s.account = ColumnText(stmt, 12);
        s.email = ColumnText(stmt, 13);
        s.achievement = ColumnText(stmt, 14);
        s.status = ColumnText(stmt, 15);
        s.reason = ColumnText(stmt, 16);
        rows.push_back(std::move(s));
    }
    // Anything but SQLITE_DONE means the scan broke off early, so the partial rows are not
    // returned.
    if (rc != SQLITE_DONE) {
        return std::nullopt;
    }
    return rows;
}

}  // namespace Redeem

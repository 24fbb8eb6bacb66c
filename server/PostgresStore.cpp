/*
 * Keeps submissions in PostgreSQL over one connection that a mutex guards. RecordBatch and List
 * first go through Connect, which reopens a lost connection once the back-off allows it.
 * RecordBatch writes a batch in one transaction, calls Write for each row and turns exceptions
 * into results. Write inserts a row, tries to claim its device and body in accepted_bodies, and
 * rewrites the row as a repeat when another one holds the claim. Lost drops a broken connection so
 * that the next call can reconnect.
 */
#include "server/PostgresStore.h"

#include "server/ServerLog.h"

#include <pqxx/pqxx>

#include <cstdlib>
#include <optional>

namespace Redeem {
namespace {

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

// Bounds of the wait between failed reconnects: 100, 200, 400, 800, 1600, 3200 and then 5000 ms.
constexpr milliseconds kFirstBackOff{100};
constexpr milliseconds kMaxBackOff{5000};
// Deadlocks between two processes' batches are resolved by the server aborting one: it runs again.
constexpr int kBatchAttempts = 4;
// Any fixed number; every redeem-server takes the same one while it migrates.
constexpr long kMigrationLock = 7301027;

// Forward migrations: entry n takes the schema from version n to n + 1. Never edit one that shipped.
constexpr const char* kMigrations[] = {
    // 1: the submissions, and the key that keeps one accepted row per device and body.
    "CREATE TABLE submissions ("
    " id BIGSERIAL PRIMARY KEY,"
    " review_id TEXT UNIQUE,"  // NULL for a refused submission and a repeat
    " time_ms BIGINT NOT NULL,"
    " game_id TEXT NOT NULL, package_name TEXT NOT NULL, system TEXT NOT NULL,"
    " device_id TEXT NOT NULL, idfa TEXT NOT NULL,"
    " item_currency TEXT NOT NULL, item_name TEXT NOT NULL,"
    " item_value_cents BIGINT NOT NULL, amount_cents BIGINT NOT NULL,"
    " account TEXT NOT NULL, email TEXT NOT NULL, achievement TEXT NOT NULL,"
    " status TEXT NOT NULL CHECK (status IN ('accepted', 'refused', 'repeat')), reason TEXT NOT NULL,"
    " repeat_review_id TEXT, body_hash TEXT NOT NULL);"
    "CREATE TABLE accepted_bodies ("
    " device_id TEXT NOT NULL, body_hash TEXT NOT NULL,"
    " submission_id BIGINT NOT NULL, review_id TEXT NOT NULL, time_ms BIGINT NOT NULL,"
    " PRIMARY KEY (device_id, body_hash));",
};
// Fails the build when a migration is added without raising kSchemaVersion, or the other way
// round.
static_assert(std::size(kMigrations) == PostgresStore::kSchemaVersion);

struct Prepared {
    const char* name;
    const char* sql;
};
// An empty review id is stored as NULL, and a UNIQUE column takes any number of NULLs. A review id
// that is already taken yields no row instead of an error, because an error would abort the
// transaction and the whole batch with it.
constexpr Prepared kInsert{
    "insert",
    "INSERT INTO submissions (review_id, time_ms, game_id, package_name, system, device_id, idfa,"
    " item_currency, item_name, item_value_cents, amount_cents, account, email, achievement, status, reason,"
    " repeat_review_id, body_hash)"
    " VALUES (NULLIF($1, ''), $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, NULL, $17)"
    " ON CONFLICT (review_id) DO NOTHING RETURNING id"};
// Takes the key for this row unless an accepted row within the window holds it; waits for another
// process's uncommitted claim to settle first.
constexpr Prepared kClaim{
    "claim",
    "INSERT INTO accepted_bodies (device_id, body_hash, submission_id, review_id, time_ms)"
    " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (device_id, body_hash) DO UPDATE SET"
    " submission_id = EXCLUDED.submission_id, review_id = EXCLUDED.review_id, time_ms = EXCLUDED.time_ms"
    " WHERE accepted_bodies.time_ms < $6 RETURNING submission_id"};
constexpr Prepared kHolder{
    "holder",
    "SELECT submission_id, review_id, time_ms FROM accepted_bodies WHERE device_id = $1 AND body_hash = $2"};
// Clears the review id that the row was inserted with and points to the one of the first
// submission instead.
constexpr Prepared kMakeRepeat{
    "make_repeat",
    "UPDATE submissions SET review_id = NULL, status = 'repeat', reason = $2, repeat_review_id = $3"
    " WHERE id = $1"};
// A repeat is listed with the review id of the submission it repeats. A refused row has neither
// id, so the column is NULL and Text makes it empty.
constexpr Prepared kList{
    "list",
    "SELECT id, COALESCE(review_id, repeat_review_id), time_ms, game_id, package_name, system, device_id,"
    " idfa, item_currency, item_name, item_value_cents, amount_cents, account, email, achievement, status,"
    " reason, body_hash FROM submissions ORDER BY id"};
// The columns of kList after id, review id and time, in its order.
struct Listed {
    // Each entry of kListed sets exactly one of the two pointers, and List picks the conversion by
    // which one it is.
    std::string Submission::*text = nullptr;
    int64_t Submission::*number = nullptr;
};
// Entry i is read from column i + 3 of kList, so a change to the column order there has to be made
// here too.
constexpr Listed kListed[] = {
    {&Submission::gameId},       {&Submission::packageName},  {&Submission::system},
    {&Submission::deviceId},     {&Submission::idfa},         {&Submission::itemCurrency},
    {&Submission::itemName},     {nullptr, &Submission::itemValueCents},
    {nullptr, &Submission::amountCents},                      {&Submission::account},
    {&Submission::email},        {&Submission::achievement},  {&Submission::status},
    {&Submission::reason},       {&Submission::bodyHash},
};
constexpr Prepared kVersion{"version", "SELECT version FROM schema_version"};
constexpr Prepared kSetVersion{"set_version", "UPDATE schema_version SET version = $1"};
// to_regclass gives NULL for an unknown table where a cast to regclass would raise an error.
constexpr Prepared kHasTable{"has_table", "SELECT to_regclass($1) IS NOT NULL"};

// The user's password as the URL carries it; empty when it carries none.
std::string UrlPassword(const std::string& url) {
    const auto scheme = url.find("://");
    const auto at = url.find('@', scheme == std::string::npos ? 0 : scheme + 3);
    if (scheme == std::string::npos || at == std::string::npos) {
        return {};
    }
    const std::string user = url.substr(scheme + 3, at - scheme - 3);
    const auto colon = user.find(':');
    return colon == std::string::npos ? std::string() : user.substr(colon + 1);
}

// A library message with any password blanked out, on one line.
std::string Scrub(std::string text, const std::string& url) {
    std::vector<std::string> secrets{UrlPassword(url)};
    // libpq takes the password from this variable when the URL has none, so its value is blanked
    // as well.
    if (const char* env = std::getenv("PGPASSWORD")) {
        secrets.emplace_back(env);
    }
    for (const std::string& secret : secrets) {
        // An empty secret is skipped, since find would match it at every position.
        for (auto pos = secret.empty() ? std::string::npos : text.find(secret); pos != std::string::npos;
             pos = text.find(secret, pos)) {
            text.replace(pos, secret.size(), "***");
        }
    }
    for (char& c : text) {
        c = (c == '\n' || c == '\r') ? ' ' : c;
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

void Prepare(pqxx::connection& connection, std::initializer_list<Prepared> statements) {
    for (const Prepared& p : statements) {
        connection.prepare(p.name, p.sql);
    }
}

void PrepareAll(pqxx::connection& connection) {
    Prepare(connection, {kInsert, kClaim, kHolder, kMakeRepeat, kList, kVersion, kSetVersion, kHasTable});
}

bool HasTable(pqxx::transaction_base& tx, const char* name) {
    return tx.exec_prepared(kHasTable.name, std::string(name))[0][0].as<bool>();
}

// Gives nullopt both when the table is missing and when it has no row; Migrate handles the two
// alike by inserting version 0.
std::optional<int> StoredVersion(pqxx::transaction_base& tx) {
    if (!HasTable(tx, "schema_version")) {
        return std::nullopt;
    }
    const pqxx::result rows = tx.exec_prepared(kVersion.name);
    return rows.empty() ? std::nullopt : std::optional<int>(rows[0][0].as<int>());
}

// Migrates the schema to kSchemaVersion; a store already there is only read.
Core::Status Migrate(pqxx::connection& connection, const std::string& name) {
    {
        // A schema that is up to date is recognised here without taking the lock. The inner scope
        // ends this transaction before the next one starts, as a connection can have only one open
        // at a time.
        pqxx::read_transaction look(connection);
        if (StoredVersion(look) == PostgresStore::kSchemaVersion) {
            return Core::Status::Ok();
        }
    }
    pqxx::work tx(connection);
    // The lock is held until the transaction ends. A second process waits here and must read the
    // version only afterwards, so that it sees what the first one did and does not repeat it.
    tx.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")");
    tx.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    std::optional<int> version = StoredVersion(tx);
    if (!version) {
        tx.exec("INSERT INTO schema_version (version) VALUES (0)");
        version = 0;
    }
    // Returning without a commit rolls the transaction back, so a store of a newer version is left
    // as it was.
    if (*version > PostgresStore::kSchemaVersion) {
        return Core::FailedPreconditionError("store " + name + ": schema version " + std::to_string(*version) +
                                             " was made by a newer redeem-server");
    }
    // From version 0 this runs kMigrations[0]. The steps and the new version number commit
    // together, so a failure in between leaves the old schema with its old number.
    for (int v = *version; v < PostgresStore::kSchemaVersion; ++v) {
        tx.exec(kMigrations[v]);
    }
    tx.exec_prepared(kSetVersion.name, PostgresStore::kSchemaVersion);
    tx.commit();
    // The versions can be equal here when another process migrated while this one waited for the
    // lock; then there is nothing to report.
    if (*version != PostgresStore::kSchemaVersion) {
        ServerLog::Info("store " + name + ": schema migrated from version " + std::to_string(*version) +
                        " to " + std::to_string(PostgresStore::kSchemaVersion));
    }
    return Core::Status::Ok();
}

// NULL becomes an empty text.
std::string Text(const pqxx::field& field) {
    return field.is_null() ? std::string() : std::string(field.c_str(), field.size());
}

// What one attempt at a batch gives each row; the copy is changed (a repeat), the pending one not.
Core::Result<Recorded> Write(pqxx::work& tx, Submission s, const RecordOptions& options) {
    // Only an accepted submission gets a review id, and only it can become a repeat. A window of 0
    // or less turns repeat detection off.
    const bool accepted = s.status == "accepted";
    const bool detect = accepted && options.repeatWindowMs > 0;
    // Up to five rounds, each with a fresh review id. A row that is not accepted carries a NULL
    // id, which cannot collide, so it is done in the first round.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (accepted) {
            s.reviewId = options.reviewIds ? options.reviewIds() : std::string();
            if (s.reviewId.empty()) {
                return Core::InternalError("store: no review id");
            }
        }
        // The row goes in as accepted before the claim because the claim records its id.
        const pqxx::result inserted = tx.exec_prepared(
            kInsert.name, accepted ? s.reviewId : std::string(), s.timeMs, s.gameId, s.packageName, s.system,
            s.deviceId, s.idfa, s.itemCurrency, s.itemName, s.itemValueCents, s.amountCents, s.account,
            s.email, s.achievement, s.status, s.reason, s.bodyHash);
        if (inserted.empty()) {
            continue;  // the review id is taken: another one
        }
        Recorded recorded{inserted[0][0].as<int64_t>(), accepted ? s.reviewId : std::string(), s.timeMs,
                          false};
        if (!detect) {
            return recorded;
        }
        // The last argument is the oldest time that still blocks. With a window of 60000 and a
        // time of 1000000 it is 940000: a holder from 939999 is replaced and this row stays
        // accepted, while one from 940000 keeps the key and no row comes back.
        const pqxx::result claimed = tx.exec_prepared(kClaim.name, s.deviceId, s.bodyHash, recorded.id,
                                                      s.reviewId, s.timeMs, s.timeMs - options.repeatWindowMs);
        if (!claimed.empty()) {
            return recorded;
        }
        // No row from the claim means that a holder within the window exists, so this reads whose
        // it is.
        const pqxx::result holder = tx.exec_prepared(kHolder.name, s.deviceId, s.bodyHash);
        if (holder.empty()) {
            return Core::InternalError("store: the accepted row of a repeat is gone");
        }
        const int64_t firstId = holder[0][0].as<int64_t>();
        // The caller gets the id of the new row but the review id and time of the first
        // submission.
        recorded.repeat = true;
        recorded.reviewId = Text(holder[0][1]);
        recorded.timeMs = holder[0][2].as<int64_t>();
        tx.exec_prepared(kMakeRepeat.name, recorded.id, "repeat of submission " + std::to_string(firstId),
                         recorded.reviewId);
        return recorded;
    }
    return Core::InternalError("store: cannot insert: no free review id");
}

}  // namespace

struct PostgresStore::Connection {
    explicit Connection(const std::string& url) : db(url) { PrepareAll(db); }
    pqxx::connection db;
};

std::string PostgresStore::Describe(const std::string& url) {
    const auto scheme = url.find("://");
    std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
    const auto at = rest.find('@');
    if (at != std::string::npos) {
        rest = rest.substr(at + 1);
    }
    // Options after "?" may carry a password too.
    rest = rest.substr(0, rest.find('?'));
    return rest.empty() ? "postgresql" : rest;
}

// Members are initialised in the order of their declaration, so url_ must be declared before
// name_, which is made from it.
PostgresStore::PostgresStore(std::string url, std::unique_ptr<Connection> connection)
    : url_(std::move(url)), name_(Describe(url_)), connection_(std::move(connection)) {}

// Defaulted here because unique_ptr needs the complete Connection type to delete it.
PostgresStore::~PostgresStore() = default;

Core::Result<std::unique_ptr<PostgresStore>> PostgresStore::Open(const std::string& url) {
    const std::string name = Describe(url);
    try {
        auto connection = std::make_unique<Connection>(url);
        if (Core::Status migrated = Migrate(connection->db, name); !migrated.ok()) {
            return migrated;
        }
        return std::unique_ptr<PostgresStore>(new PostgresStore(url, std::move(connection)));
    } catch (const std::exception& e) {
        return Core::UnavailableError("store " + name + ": " + Scrub(e.what(), url));
    }
}

Core::Result<std::unique_ptr<PostgresStore>> PostgresStore::OpenReadOnly(const std::string& url) {
    const std::string name = Describe(url);
    try {
        auto connection = std::make_unique<Connection>(url);
        pqxx::read_transaction tx(connection->db);
        if (!HasTable(tx, "submissions")) {
            return Core::NotFoundError("store " + name + ": no submissions there");
        }
        tx.commit();
        return std::unique_ptr<PostgresStore>(new PostgresStore(url, std::move(connection)));
    } catch (const std::exception& e) {
        return Core::UnavailableError("store " + name + ": " + Scrub(e.what(), url));
    }
}

// Changes the connection and the back-off state without locking, so the caller must hold mutex_,
// as RecordBatch and List do.
Core::Status PostgresStore::Connect() {
    if (connection_ && connection_->db.is_open()) {
        return Core::Status::Ok();
    }
    connection_.reset();
    const auto now = SteadyClock::now();
    // Fails at once during the back-off and does not sleep, so callers are not held up while the
    // database is down.
    if (now < nextAttempt_) {
        return Core::UnavailableError("store " + name_ + ": no database connection");
    }
    try {
        connection_ = std::make_unique<Connection>(url_);
        // Makes the next series of failures start again from the shortest wait.
        backOff_ = milliseconds(0);
        ServerLog::Info("store " + name_ + ": connected to the database again");
        return Core::Status::Ok();
    } catch (const std::exception& e) {
        // Starting from 0, max gives 100 ms; later failures double it, and 3200 is followed by
        // 5000, not 6400.
        backOff_ = std::min(kMaxBackOff, std::max(kFirstBackOff, backOff_ * 2));
        // Counted from before the attempt, so time spent in a slow connect is part of the wait.
        nextAttempt_ = now + backOff_;
        const std::string what = Scrub(e.what(), url_);
        ServerLog::Error("store " + name_ + ": cannot reconnect (" + what + "); next attempt in " +
                         std::to_string(backOff_.count()) + " ms");
        return Core::UnavailableError("store " + name_ + ": no database connection: " + what);
    }
}

void PostgresStore::Lost(const std::string& what) {
    connection_.reset();
    // Clears the wait, so the next Connect tries at once; the back-off only begins when that
    // attempt fails.
    nextAttempt_ = {};
    ServerLog::Error("store " + name_ + ": lost the database connection (" + Scrub(what, url_) +
                     "); submissions are answered 503 until it is back");
}

std::vector<Core::Result<Recorded>> PostgresStore::RecordBatch(std::vector<PendingSubmission>& pending) {
    std::lock_guard lock(mutex_);
    // Gives the same failure to each row, which keeps one outcome per submission for a caller that
    // matches them by index.
    const auto failAll = [&](const Core::Status& failure) {
        return std::vector<Core::Result<Recorded>>(pending.size(), Core::Result<Recorded>(failure));
    };
    for (int attempt = 1;; ++attempt) {
        if (Core::Status connected = Connect(); !connected.ok()) {
            return failAll(connected);
        }
        try {
            // Declared inside the loop, so a second attempt starts without outcomes from the
            // transaction that was rolled back.
            std::vector<Core::Result<Recorded>> outcomes;
            outcomes.reserve(pending.size());
            pqxx::work tx(connection_->db);
            for (const PendingSubmission& p : pending) {
                // An error that Write returns belongs to this row alone and the others still
                // commit, while an exception ends the whole batch. Rows run in order, so a second
                // copy of a body in the batch is judged against the claim of the first.
                outcomes.push_back(Write(tx, p.submission, *p.options));
            }
            tx.commit();
            // Outcomes leave only after the commit; before it they describe rows that could still
            // be rolled back.
            return outcomes;
        } catch (const pqxx::broken_connection& e) {
            Lost(e.what());
            return failAll(Core::UnavailableError("store " + name_ + ": lost the database connection"));
        } catch (const pqxx::in_doubt_error& e) {
            // The commit may or may not have landed: the device's retry finds the row as a repeat.
            Lost(e.what());
            return failAll(Core::UnavailableError("store " + name_ + ": commit in doubt"));
        } catch (const pqxx::transaction_rollback& e) {
            // The transaction is already rolled back when control gets here, so the batch can run
            // again from its unchanged submissions. The fourth failure is reported.
            if (attempt < kBatchAttempts) {
                continue;
            }
            return failAll(Core::InternalError("store " + name_ + ": " + Scrub(e.what(), url_)));
        } catch (const std::exception& e) {
            // Some other exception can also be the first sign of a closed connection, and then it
            // is handled like a broken one.
            if (connection_ && !connection_->db.is_open()) {
                Lost(e.what());
                return failAll(Core::UnavailableError("store " + name_ + ": lost the database connection"));
            }
            return failAll(Core::InternalError("store " + name_ + ": " + Scrub(e.what(), url_)));
        }
    }
}

Core::Result<std::vector<Submission>> PostgresStore::List() {
    // Shares the mutex with RecordBatch because both use the one connection, so a long listing
    // holds up the batches.
    std::lock_guard lock(mutex_);
    if (Core::Status connected = Connect(); !connected.ok()) {
        return connected;
    }
    try {
        pqxx::read_transaction tx(connection_->db);
        std::vector<Submission> rows;
        for (const pqxx::row& r : tx.exec_prepared(kList.name)) {
            Submission s;
            s.id = r[0].as<int64_t>();
            s.reviewId = Text(r[1]);
            s.timeMs = r[2].as<int64_t>();
            for (std::size_t i = 0; i < std::size(kListed); ++i) {
                const pqxx::field field = r[static_cast<pqxx::row::size_type>(i + 3)];
                if (kListed[i].text != nullptr) {
                    s.*kListed[i].text = Text(field);
                } else {
                    s.*kListed[i].number = field.as<int64_t>();
                }
            }
            rows.push_back(std::move(s));
        }
        return rows;
    } catch (const pqxx::broken_connection& e) {
        Lost(e.what());
        return Core::UnavailableError("store " + name_ + ": lost the database connection");
    } catch (const std::exception& e) {
        return Core::InternalError("store " + name_ + ": cannot list: " + Scrub(e.what(), url_));
    }
}

}  // namespace Redeem

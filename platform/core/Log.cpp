/*
 * Delivers each log line to stderr and to the registered sinks. The sinks live in one registry
 * guarded by a mutex; Log::Write copies the list under the lock and calls the sinks after
 * releasing it. AddSink ties each entry to a subscription that removes it by id. LogCapture is
 * itself such a sink, plus a counter that silences stderr.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace Core {
namespace {

// Functions cannot be compared, so the id finds the entry to remove. Shared ownership keeps a sink
// alive while a running Write still holds it in its snapshot.
struct SinkEntry {
    uint64_t id;
    std::shared_ptr<LogSink> sink;
};

struct Registry {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    // Ids are not reused, so a late Remove cannot hit a newer sink.
    uint64_t nextId = 1;
    int captures = 0;  // live LogCaptures: the default sink stays quiet while > 0

    void Remove(uint64_t id) {
        // Must be declared before the lock, as locals are destroyed in reverse order. Freed under
        // the lock, a sink that resets its own subscription would lock this non-recursive mutex
        // again.
        std::shared_ptr<LogSink> gone;  // freed outside the lock: the sink may own a subscription of its own
        std::lock_guard lock(mutex);
        for (auto it = sinks.begin(); it != sinks.end(); ++it) {
            if (it->id == id) {
                gone = std::move(it->sink);
                sinks.erase(it);
                return;
            }
        }
    }
};

// Shared, so that sink subscriptions can tell when static teardown has taken the registry.
const std::shared_ptr<Registry>& RegPtr() {
    static const std::shared_ptr<Registry> r = std::make_shared<Registry>();
    return r;
}
Registry& Reg() {
    return *RegPtr();
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Info";
}

void Log::Write(LogLevel level, std::string_view text) {
    // Sinks are called outside the lock from a snapshot, so a sink may add or remove sinks (even itself).
    std::vector<std::shared_ptr<LogSink>> snapshot;
    bool quiet;
    {
        Registry& r = Reg();
        std::lock_guard lock(r.mutex);
        snapshot.reserve(r.sinks.size());
        for (const SinkEntry& e : r.sinks) {
            snapshot.push_back(e.sink);
        }
        quiet = r.captures > 0;
    }
    if (!quiet) {
        // A string_view need not end in a null character, so the length is passed as the
        // precision.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    }
    // A sink removed after the snapshot was taken still gets this line. A sink may log too, but
    // one that does so for every line would recurse without end.
    for (const auto& sink : snapshot) {
        (*sink)(level, text);
    }
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Exception(const std::exception& e, std::string_view context) {
    std::string line(context);
    if (!line.empty()) {
        line += ": ";
    }
    line += e.what();
    Write(LogLevel::Exception, line);
}

Subscription Log::AddSink(LogSink sink) {
    // Calling an empty std::function throws, so it must not reach the list.
    if (!sink) {
        return {};
    }
    const std::shared_ptr<Registry>& r = RegPtr();
    uint64_t id;
    {
        std::lock_guard lock(r->mutex);
        id = r->nextId++;
        r->sinks.push_back({id, std::make_shared<LogSink>(std::move(sink))});
    }
    return Subscription::Of<&Registry::Remove>(r, id);
}

LogCapture::LogCapture() {
    // The lambda holds this, which is why a capture must stay at one address.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
    // Locked only after AddSink has returned, because AddSink takes the same mutex.
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    ++r.captures;
}

LogCapture::~LogCapture() {
    // Done before locking, since removing the sink needs the mutex as well.
    sink_.Reset();
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    --r.captures;
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    for (const LogLine& line : lines_) {
        if (line.level == level && line.text.find(substring) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::Any(LogLevel atLeast) const {
    for (const LogLine& line : lines_) {
        // Relies on the enumerators being declared in order of severity.
        if (static_cast<int>(line.level) >= static_cast<int>(atLeast)) {
            return true;
        }
    }
    return false;
}

}  // namespace Core

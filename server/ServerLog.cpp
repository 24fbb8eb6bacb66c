/*
 * Passes each line to the platform log under one shared mutex, so calls from different threads run
 * one after another.
 */
#include "server/ServerLog.h"

#include "platform/core/Log.h"

#include <mutex>

namespace Redeem::ServerLog {
namespace {

std::mutex& LogMutex() {
    // Created on first use, which C++ makes thread-safe.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void Info(std::string_view line) {
    std::lock_guard lock(LogMutex());
    Core::Log::Info(line);
}

void Warning(std::string_view line) {
    std::lock_guard lock(LogMutex());
    Core::Log::Warning(line);
}

void Error(std::string_view line) {
    std::lock_guard lock(LogMutex());
    Core::Log::Error(line);
}

}  // namespace Redeem::ServerLog

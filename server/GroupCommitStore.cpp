/*
 * Gathers submissions from many threads into batches that one committer thread writes. Record
 * queues a pointer to a Waiter on its own stack and sleeps until Commit has stored an outcome
 * there. The mutex guards the queue, the stop flag and the outcomes, but is released while the
 * store writes.
 */
#include "server/GroupCommitStore.h"

#include <optional>

namespace Redeem {

struct GroupCommitStore::Waiter {
    PendingSubmission pending;
    std::optional<Core::Result<Recorded>> outcome;  // set by the committer under the mutex
    std::condition_variable done;
};

// The thread uses the other members at once, so committer_ must stay the last one declared.
GroupCommitStore::GroupCommitStore(std::unique_ptr<BatchStore> store)
    : store_(std::move(store)), committer_([this] { Commit(); }) {}

GroupCommitStore::~GroupCommitStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    committer_.join();
}

Core::Result<Recorded> GroupCommitStore::Record(Submission submission, const RecordOptions& options) {
    // Keeping the address of options is fine because the caller stays blocked here until the
    // outcome is set.
    Waiter waiter{{std::move(submission), &options}, std::nullopt, {}};
    std::unique_lock lock(mutex_);
    if (stopping_) {
        return Core::UnavailableError("store: shutting down");
    }
    queue_.push_back(&waiter);
    queued_.notify_one();
    waiter.done.wait(lock, [&] { return waiter.outcome.has_value(); });
    return std::move(*waiter.outcome);
}

Core::Result<std::vector<Submission>> GroupCommitStore::List() {
    return store_->List();
}

void GroupCommitStore::Commit() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopping, and nothing is left to commit
        }
        // Everything that queued up while the last commit ran goes into this one.
        std::vector<Waiter*> batch;
        batch.swap(queue_);
        lock.unlock();
        std::vector<PendingSubmission> pending;
        pending.reserve(batch.size());
        for (Waiter* w : batch) {
            pending.push_back(std::move(w->pending));
        }
        // The store must return one outcome per submission in the same order, as they are matched
        // by index.
        std::vector<Core::Result<Recorded>> outcomes = store_->RecordBatch(pending);
        lock.lock();
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i]->outcome.emplace(std::move(outcomes[i]));
            // Notified under the mutex, so Record cannot return and destroy the condition variable
            // during the call.
            batch[i]->done.notify_one();
        }
    }
}

}  // namespace Redeem

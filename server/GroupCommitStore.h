#pragma once
// Group commit in front of a batch store (SQLite or PostgreSQL): submissions that arrive while a commit runs wait for the next
// one and go to disk together, in one transaction and one fsync. Each caller still returns only after
// its own row is durable.

#include "server/SubmissionStore.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Redeem {

class GroupCommitStore : public SubmissionStore {
public:
    // Takes the store and starts the committer thread.
    explicit GroupCommitStore(std::unique_ptr<BatchStore> store);
    // Commits what is queued, then stops the committer.
    ~GroupCommitStore() override;
    GroupCommitStore(const GroupCommitStore&) = delete;
    GroupCommitStore& operator=(const GroupCommitStore&) = delete;

    Core::Result<Recorded> Record(Submission submission, const RecordOptions& options) override;
    Core::Result<std::vector<Submission>> List() override;

private:
    struct Waiter;
    void Commit();

    std::unique_ptr<BatchStore> store_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::vector<Waiter*> queue_;
    bool stopping_ = false;
    std::thread committer_;
};

}  // namespace Redeem

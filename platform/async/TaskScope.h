#pragma once
// Async::TaskScope: owns the tasks that its owner starts and does not await (a screen's animations, a
// handler's move step), and ends them when the owner goes.
//
// Ownership: Start() takes the task; the scope owns its frame until the task ends (the frame is then
// freed at once) or until the scope is cancelled or destroyed. Nothing outside holds the task.
//
// Failures: a task that ends with an exception has it logged with Core::Log::Exception; one that ends
// with OperationCanceled ends quietly.
//
// Cancel() (also run by the destructor, and by the owner's token when the scope is tied to one):
// 1. cancels Token(), so every wait that was given it resumes at once with OperationCanceled and its task
//    unwinds to its end (any catch and destructor on the way runs);
// 2. destroys the frame of every task still left, wherever it waits (a delay, a tween, a completion, a
//    predicate, another task): its waits are withdrawn and it never resumes; destructors of its locals run.
// After Cancel() the scope is spent: Start() refuses new tasks (it destroys them unstarted).
//
// Re-entrancy:
// - A task may start tasks in its own scope; they join the list and run until their first wait first.
// - A task may cancel or destroy its own scope (its owner closes from inside it): the frames of that
//   task's chain are executing, so they are not destroyed under it. The task owns itself from then on and
//   is destroyed at its next wait; a wait it was already suspended in resumes with OperationCanceled
//   instead of going on. The code that runs until then must not touch a destroyed owner.
// - Tasks started with Async::Start() inside a scope's task belong to its chain once awaited.
//
// Main loop thread only. Not copyable or movable (tasks point back at it).

#include <memory>
#include <utility>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace Async {

class TaskScope {
public:
    TaskScope() = default;
    // Tied to an owner's token (a scene object's DestroyToken()): cancelled when the token is.
    explicit TaskScope(const CancellationToken& owner);
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { Cancel(); }

    // Takes the task and runs it now until its first wait (a hot task goes on where it is; a finished
    // one only reports its failure). False when the scope is spent: the task is destroyed unstarted.
    // The task must not be awaited by anyone else.
    template <class T>
    bool Start(Task<T> task) {
        if (!task.handle_) {
            return false;
        }
        auto h = std::exchange(task.handle_, {});
        return Adopt(h, h.promise());
    }

    // Ends every task as described above. Idempotent.
    void Cancel();
    bool IsCancelled() const { return cancelled_; }
    // Cancelled with the scope: hand it to the waits of the scope's tasks.
    CancellationToken Token() const { return source_.Token(); }
    // Tasks owned now (started, not yet ended).
    size_t Count() const { return tasks_.size(); }

private:
    friend void detail::FinishScoped(std::coroutine_handle<>, detail::PromiseBase&) noexcept;
    bool Adopt(std::coroutine_handle<> h, detail::PromiseBase& p);
    void Leave(detail::ScopeLink& link);

    std::vector<std::shared_ptr<detail::ScopeLink>> tasks_;
    CancellationSource source_;
    Core::Subscription owner_;
    bool cancelled_ = false;
};

}  // namespace Async

#pragma once
// Waits on the main loop: delays in game time, unscaled time and frames, WaitUntil, WhenAll.
//
// A wait always yields: it resumes in the timer phase of a later frame, never in the frame in which it
// starts. Waits that fall due in the same frame resume in the order they started. A cancelled token
// resumes the waiter at once with OperationCanceled (or throws it at the start when already cancelled).

#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace Async {

// Resumes on the first frame whose game time >= start + ms (scaled time: stands still at time scale 0).
Task<> Delay(int ms, CancellationToken token = {});
// The same in unscaled time.
Task<> DelayUnscaled(int ms, CancellationToken token = {});
// Resumes in the next frame.
Task<> NextFrame(CancellationToken token = {});
// Resumes in the n-th frame after this one (n < 1 counts as 1).
Task<> DelayFrames(int n, CancellationToken token = {});
// Goes on at once when predicate() is true; otherwise checks it once per frame in the update phase
// (order 0) and resumes when it is true. An exception from predicate() reaches the awaiter.
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

// Starts every task, then completes when all have ended. When some fail, it rethrows the exception of
// the first failed one in list order, after all have ended.
Task<> WhenAll(std::vector<Task<>> tasks);

namespace detail {

template <class T>
using ResultOf = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
Task<> StoreInto(Task<T> task, std::optional<ResultOf<T>>* slot) {
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        slot->emplace();
    } else {
        slot->emplace(co_await std::move(task));
    }
}

template <class... Ts, size_t... I>
void CollectTasks(std::vector<Task<>>& all, std::tuple<Task<Ts>...>& tasks,
                  std::tuple<std::optional<ResultOf<Ts>>...>& slots, std::index_sequence<I...>) {
    (all.push_back(StoreInto<Ts>(std::move(std::get<I>(tasks)), &std::get<I>(slots))), ...);
}

template <class... Ts, size_t... I>
std::tuple<ResultOf<Ts>...> TakeResults(std::tuple<std::optional<ResultOf<Ts>>...>& slots,
                                        std::index_sequence<I...>) {
    return std::tuple<ResultOf<Ts>...>(std::move(*std::get<I>(slots))...);
}

template <class... Ts>
Task<std::tuple<ResultOf<Ts>...>> WhenAllTuple(std::tuple<Task<Ts>...> tasks) {
    std::tuple<std::optional<ResultOf<Ts>>...> slots;
    std::vector<Task<>> all;
    all.reserve(sizeof...(Ts));
    CollectTasks<Ts...>(all, tasks, slots, std::index_sequence_for<Ts...>{});
    co_await WhenAll(std::move(all));
    co_return TakeResults<Ts...>(slots, std::index_sequence_for<Ts...>{});
}

}  // namespace detail

// Typed form: the results in argument order (a Task<void> gives std::monostate).
template <class A, class... Rest>
Task<std::tuple<detail::ResultOf<A>, detail::ResultOf<Rest>...>> WhenAll(Task<A> first, Task<Rest>... rest) {
    return detail::WhenAllTuple<A, Rest...>(
        std::tuple<Task<A>, Task<Rest>...>(std::move(first), std::move(rest)...));
}

}  // namespace Async

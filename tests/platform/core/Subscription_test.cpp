/*
 * Checks the handle that ties a callback to its source: dropping the handle removes the callback,
 * and either side may go first. A small source records the ids it is asked to remove, so the tests
 * can see that a removal happens once, at the right moment and for the right registration. The
 * harder cases are moves, a callback that resets its own handle, and a removal that frees the
 * handle during its own Reset. An owner that isn't shared is reached through an anchor instead.
 */
#include "platform/core/Subscription.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Core::Subscription;

// A source as small as the contract allows: callbacks by id, a removal erases (and so frees) one at once.
struct Source {
    std::map<uint64_t, std::function<void()>> callbacks;
    // Holds the ids in the order of removal. Repeats are kept, so a second removal of the same id
    // would show, which the map alone would hide.
    std::vector<uint64_t> removed;
    uint64_t nextId = 1;

    void Remove(uint64_t id) {
        removed.push_back(id);
        callbacks.erase(id);
    }
    void CallAll() {
        // Calls copies, so a callback that removes itself destroys neither the function being run
        // nor the iterator of the loop.
        auto snapshot = callbacks;
        for (auto& [id, fn] : snapshot) {
            fn();
        }
    }
};

Subscription Add(const std::shared_ptr<Source>& source, std::function<void()> fn) {
    const uint64_t id = source->nextId++;
    source->callbacks.emplace(id, std::move(fn));
    // Ties the handle to the source and the id; the member function in the template argument is
    // what the handle calls to remove it.
    return Subscription::Of<&Source::Remove>(source, id);
}

class SubscriptionTest : public ::testing::Test {
protected:
    std::shared_ptr<Source> source = std::make_shared<Source>();
    int calls = 0;
    std::function<void()> Count() {
        // Captures the fixture, which outlives the calls made in the test body.
        return [this] { ++calls; };
    }
};

TEST_F(SubscriptionTest, HandleGoingFirstRemovesTheCallbackOnce) {
    {
        Subscription sub = Add(source, Count());
        EXPECT_TRUE(sub.IsActive());
        source->CallAll();
    }
    // The handle has left its scope, so this call finds no callback and the count stays at 1.
    source->CallAll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(source->removed, (std::vector<uint64_t>{1}));
}

TEST_F(SubscriptionTest, SourceGoingFirstLeavesAHarmlessHandle) {
    Subscription sub = Add(source, Count());
    // Watches the source without owning it, so the reset below shows whether the handle was
    // holding on to it.
    std::weak_ptr<Source> watch = source;
    source.reset();
    EXPECT_TRUE(watch.expired()) << "a handle must not keep its source alive";
    EXPECT_FALSE(sub.IsActive());
    sub.Reset();
    sub.Reset();
}  // and the destructor after the resets

TEST_F(SubscriptionTest, ResetTwiceRemovesOnceAndEmptyHandlesDoNothing) {
    Subscription sub = Add(source, Count());
    sub.Reset();
    sub.Reset();
    EXPECT_FALSE(sub.IsActive());
    source->CallAll();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(source->removed, (std::vector<uint64_t>{1}));

    Subscription empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Reset();
    EXPECT_EQ(source->removed.size(), 1u);
}

TEST_F(SubscriptionTest, MovingHandsTheRegistrationOverAndAssignmentDropsTheOldOne) {
    Subscription first = Add(source, Count());
    Subscription moved = std::move(first);
    EXPECT_FALSE(first.IsActive());  // moved-from is empty by contract
    first.Reset();
    EXPECT_TRUE(source->removed.empty());
    EXPECT_TRUE(moved.IsActive());

    Subscription second = Add(source, Count());
    moved = std::move(second);  // registration 1 goes, 2 is held
    EXPECT_EQ(source->removed, (std::vector<uint64_t>{1}));
    // The alias names the same object, so the next line moves the handle onto itself. An
    // assignment that dropped the old registration first would lose registration 2 here.
    Subscription& alias = moved;
    moved = std::move(alias);  // self-assignment keeps it
    EXPECT_TRUE(moved.IsActive());
    source->CallAll();
    // Registration 1 was removed by the assignment, so only the callback of 2 runs.
    EXPECT_EQ(calls, 1);
    moved = {};
    EXPECT_EQ(source->removed, (std::vector<uint64_t>{1, 2}));
}

TEST_F(SubscriptionTest, ReleaseKeepsTheRegistrationForTheSourcesLife) {
    {
        // Release gives up the handle without removing the callback, so the end of the scope
        // changes nothing in the source.
        Subscription sub = Add(source, Count());
        sub.Release();
        EXPECT_FALSE(sub.IsActive());
    }
    source->CallAll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(source->removed.empty());
}

TEST_F(SubscriptionTest, ACallbackMayResetItsOwnHandleAndARemovalMayFreeTheHandle) {
    // Reset from inside the callback it removes.
    Subscription self;
    // The lambda refers to the variable, not to a copy, so by the time it runs it finds the handle
    // assigned here.
    self = Add(source, [&] {
        ++calls;
        self.Reset();
    });
    source->CallAll();
    source->CallAll();
    EXPECT_EQ(calls, 1);

    // The callback is the handle's only owner: the removal frees the handle in the middle of its Reset.
    std::shared_ptr<Subscription> owned(new Subscription());  // its own block: freed, not only destroyed
    std::weak_ptr<Subscription> watch = owned;
    *owned = Add(source, [owned] {});
    // The stored callback now owns the handle as well. Once the local pointer is dropped, this raw
    // pointer stays valid just until the callback is erased.
    Subscription* raw = owned.get();
    owned.reset();
    ASSERT_FALSE(watch.expired());
    // Reset calls Remove, which erases the callback, whose captured pointer frees the handle.
    // Reset must therefore not touch its own members after the removal.
    raw->Reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(source->callbacks.empty());
}

// A source that is not held by a shared_ptr reaches its handles through an anchor.
class Owned {
public:
    Subscription Add(std::function<void()> fn) {
        callbacks_.emplace(nextId_, std::move(fn));
        // The id is increased here and not in the line above, so the stored callback and its
        // handle share the same one.
        return anchor_.Make<&Owned::Remove>(*this, nextId_++);
    }
    size_t Size() const { return callbacks_.size(); }

private:
    void Remove(uint64_t id) { callbacks_.erase(id); }
    std::map<uint64_t, std::function<void()>> callbacks_;
    uint64_t nextId_ = 1;
    // Declared last and so destroyed first: handles lose their owner before the callbacks go.
    // Callbacks that hold handles then can't call back into a map that is being destroyed.
    Core::SubscriptionAnchor anchor_;
};

TEST(SubscriptionAnchor, HandlesReachTheOwnerWhileItLivesEitherOrder) {
    auto owner = std::make_unique<Owned>();
    Subscription early = owner->Add([] {});
    Subscription late = owner->Add([] {});
    early.Reset();
    EXPECT_EQ(owner->Size(), 1u);
    owner.reset();
    // The anchor went with its owner, so the handle is inactive and the Reset below has nothing to
    // call.
    EXPECT_FALSE(late.IsActive());
    late.Reset();
}

}  // namespace

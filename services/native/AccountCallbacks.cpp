/*
 * Routes a native answer, given as a name and a text, to the callbacks that a call left in its
 * slot. Dispatch finds the name in one static table, whose handlers are bound to a slot and, for a
 * success, to a JSON reader. A handler first takes the callbacks out, then reads the text and
 * calls success or fail, so the callbacks must be in the slot before the answer arrives.
 */
#include "services/native/AccountCallbacks.h"

#include <map>
#include <optional>
#include <utility>

#include "platform/core/Log.h"

namespace AmbrelNS {

namespace {

using Handler = void (*)(AccountCallbacks& callbacks, std::string_view method, const std::string& text);

void NobodyWaits(std::string_view method) {
    Core::Log::Warning("AmbrelCallback: no handler for " + std::string(method) +
                       ": no call waits for this answer; dropped");
}

// Empties the slot before calling, so a callback may start the next call of its kind.
template <class Success, class Read>
void Succeeded(AccountCallbacks::Slot<Success>& slot, std::string_view method, const std::string& text,
               Read read) {
    AccountCallbacks::Slot<Success> taken = std::exchange(slot, {});
    // Either callback alone counts as a waiting call, so one that left just a fail is still
    // served.
    if (!taken.success && !taken.fail) {
        NobodyWaits(method);
        return;
    }
    auto record = read(text);
    if (!record) {
        Core::Log::Warning("AmbrelCallback " + std::string(method) + ": unreadable answer");
        // With no fail given, the log line is the sole trace of the unreadable answer.
        if (taken.fail) {
            taken.fail(AccountError{AccountError::kUnreadable, "unreadable answer"});
        }
        return;
    }
    if (taken.success) {
        // The record is a local: the callback gets a reference that ends with this call and must
        // copy what it keeps.
        taken.success(*record);
    }
}

template <class Success>
void Failed(AccountCallbacks::Slot<Success>& slot, std::string_view method, const std::string& text) {
    // Takes both callbacks, so the success of a failed call is released too.
    AccountCallbacks::Slot<Success> taken = std::exchange(slot, {});
    if (!taken.success && !taken.fail) {
        NobodyWaits(method);
        return;
    }
    if (taken.fail) {
        taken.fail(AccountError::FromJson(text));
    }
}

// One success and one failure handler per slot.
template <auto Member, auto Read>
constexpr std::pair<Handler, Handler> Pair() {
    // The slot and reader are template arguments, so the lambdas capture nothing and convert to
    // plain Handler pointers.
    return {[](AccountCallbacks& c, std::string_view m, const std::string& t) {
                Succeeded(c.*Member, m, t, Read);
            },
            [](AccountCallbacks& c, std::string_view m, const std::string& t) { Failed(c.*Member, m, t); }};
}

// This answer has no fail callback: an unreadable text drops the waiting callback uncalled, while
// an empty list still reaches it.
void UnconsumedPurchases(AccountCallbacks& callbacks, std::string_view method, const std::string& text) {
    AccountCallbacks::PurchasesCallback taken = std::exchange(callbacks.unconsumedPurchases, nullptr);
    if (!taken) {
        NobodyWaits(method);
        return;
    }
    auto list = PurchaseInfo::ListFromJson(text);
    if (!list) {
        Core::Log::Warning("AmbrelCallback " + std::string(method) + ": unreadable answer");
        return;
    }
    taken(*list);
}

const std::map<std::string, Handler, std::less<>>& Handlers() {
    using C = AccountCallbacks;
    // Built on first use; std::less<> lets find take a string_view without making a string.
    static const std::map<std::string, Handler, std::less<>> handlers = [] {
        std::map<std::string, Handler, std::less<>> h;
        auto add = [&h](const char* success, const char* fail, std::pair<Handler, Handler> pair) {
            h[success] = pair.first;
            h[fail] = pair.second;
        };
        add("onLoginSuccess", "onLoginFail", Pair<&C::login, &LoginInfo::FromJson>());
        add("onCheckLoginSuccess", "onCheckLoginFail", Pair<&C::loginCheck, &LoginCheckInfo::FromJson>());
        add("onBindSuccess", "onBindFail", Pair<&C::bind, &BindInfo::FromJson>());
        add("onUnbindSuccess", "onUnbindFail", Pair<&C::unbind, &BindInfo::FromJson>());
        add("onUserInfoSuccess", "onUserInfoFail", Pair<&C::userInfo, &UserInfo::FromJson>());
        add("onShopItemsSuccess", "onShopItemsFail", Pair<&C::shopItems, &ShopItem::ListFromJson>());
        add("onPaySuccess", "onPayFail", Pair<&C::pay, &PurchaseInfo::FromJson>());
        add("onConsumeSuccess", "onConsumeFail", Pair<&C::consume, &ConsumeInfo::FromJson>());
        h["onUnconsumedPurchases"] = &UnconsumedPurchases;
        return h;
    }();
    return handlers;
}

}  // namespace

AccountCallbacks& AccountCallbacks::Instance() {
    static AccountCallbacks callbacks;
    return callbacks;
}

bool AccountCallbacks::Handles(std::string_view method) {
    return Handlers().find(method) != Handlers().end();
}

// True means the name is known, even if the answer was dropped or unreadable.
bool AccountCallbacks::Dispatch(std::string_view method, const std::string& text) {
    auto it = Handlers().find(method);
    if (it == Handlers().end()) {
        return false;
    }
    it->second(*this, method, text);
    return true;
}

// The replaced callbacks are destroyed without being called.
void AccountCallbacks::Reset() {
    *this = AccountCallbacks();
}

}  // namespace AmbrelNS

/*
 * Turns named text messages from the native side into typed C++ calls. OnMessage looks the name up
 * in a fixed table; the ad handlers there fetch the listener set at that moment, parse the JSON
 * and call the matching operation, while attribution goes to its process-wide holder. A name
 * outside the table is offered to AccountCallbacks, and one that neither side knows is logged and
 * dropped.
 */
#include "services/native/AmbrelCallback.h"

#include <map>
#include <string_view>

#include "platform/core/Log.h"
#include "services/native/AccountCallbacks.h"
#include "services/native/AdCallbackInfo.h"
#include "services/native/AmbrelAd.h"
#include "services/native/AttributionHelper.h"

namespace AmbrelNS {

namespace {

void SetAttributionInfo(const std::string& text) {
    // A text that does not parse leaves the held attribution as it was, so the holder is not asked
    // to deliver anything.
    if (auto info = AttributionInfo::FromJson(text)) {
        AttributionHelper::Instance().SetAttributionInfo(std::move(*info));
    }
}

// The ad messages that carry an AdCallbackInfo, each with the listener operation of the same name.
template <class Listener>
using AdOperation = void (Listener::*)(const std::string&, const CallbackInfo&);

// The shared_ptr is taken by value, so the listener stays alive until its operation returns even
// if its owner lets go of it meanwhile. With no listener the text is not parsed at all.
template <class Listener>
void Forward(std::shared_ptr<Listener> listener, AdOperation<Listener> operation, const std::string& text) {
    if (!listener) {
        return;
    }
    if (auto info = AdCallbackInfo::FromJson(text)) {
        ((*listener).*operation)(info->unitId, info->callbackInfo);
    }
}

// Takes the getter rather than a listener, so the listener is looked up when the message arrives
// and one replaced since the last message is picked up without touching the table.
template <class Listener>
void ForwardTo(std::shared_ptr<Listener> (AdapterInterface::*which)() const, AdOperation<Listener> operation,
               const std::string& text) {
    Forward((AmbrelAd::instance().*which)(), operation, text);
}

// Stands apart from ForwardTo because this operation takes a code and a message where the others
// take a CallbackInfo. It keeps the same order: listener first, then parsing.
void RewardedVideoFail(const std::string& text) {
    auto listener = AmbrelAd::instance().RewardedVideoListener();
    if (!listener) {
        return;
    }
    if (auto info = AdCallbackFailInfo::FromJson(text)) {
        listener->onRewardedVideoAdPlayFail(info->unitId, info->code, info->message);
    }
}

using Handler = void (*)(const std::string& text);

// The lambdas capture nothing, which lets them convert to the plain function pointer Handler. A
// new ad message needs an entry here; without one OnMessage treats its name as an account answer
// or as unknown.
const std::map<std::string, Handler, std::less<>>& Handlers() {
    using A = AdapterInterface;
    using Banner = AmbrelBannerAdListener;
    using Inter = AmbrelInterstitialAdListener;
    using Reward = AmbrelRewardedVideoListener;
    static const std::map<std::string, Handler, std::less<>> handlers = {
        {"setAttributionInfo", &SetAttributionInfo},
        {"onAdImpress", [](const std::string& t) { ForwardTo(&A::BannerListener, &Banner::onAdImpress, t); }},
        {"onAdClick", [](const std::string& t) { ForwardTo(&A::BannerListener, &Banner::onAdClick, t); }},
        {"onInterstitialAdShow",
         [](const std::string& t) { ForwardTo(&A::InterstitialListener, &Inter::onInterstitialAdShow, t); }},
        {"onInterstitialAdClose",
         [](const std::string& t) { ForwardTo(&A::InterstitialListener, &Inter::onInterstitialAdClose, t); }},
        {"onInterstitialAdClick",
         [](const std::string& t) { ForwardTo(&A::InterstitialListener, &Inter::onInterstitialAdClick, t); }},
        {"onRewardedVideoAdPlayStart",
         [](const std::string& t) {
             ForwardTo(&A::RewardedVideoListener, &Reward::onRewardedVideoAdPlayStart, t);
         }},
        {"onRewardedVideoAdPlayClosed",
         [](const std::string& t) {
             ForwardTo(&A::RewardedVideoListener, &Reward::onRewardedVideoAdPlayClosed, t);
         }},
        {"onRewardedVideoAdPlayClicked",
         [](const std::string& t) {
             ForwardTo(&A::RewardedVideoListener, &Reward::onRewardedVideoAdPlayClicked, t);
         }},
        {"onReward",
         [](const std::string& t) { ForwardTo(&A::RewardedVideoListener, &Reward::onReward, t); }},
        {"onRewardedVideoAdPlayFail", &RewardedVideoFail},
    };
    return handlers;
}

}  // namespace

void AmbrelCallback::Awake() {
    instance_ = this;
}

void AmbrelCallback::OnMessage(const std::string& method, const std::any& arg) {
    // The cast gives a null pointer unless the argument holds exactly a std::string; an empty
    // argument or a const char* counts as no text.
    const std::string* text = std::any_cast<std::string>(&arg);
    auto it = Handlers().find(method);
    // The table is asked first, so a name known to both the table and AccountCallbacks would go to
    // the table's handler.
    if (it == Handlers().end()) {
        // Account and payment answers carry account details and orders: only their name is logged.
        if (AccountCallbacks::Handles(method)) {
            if (text == nullptr) {
                Core::Log::Warning("AmbrelCallback " + method + " without a text");
                return;
            }
            Core::Log::Info("AmbrelCallback " + method);
            AccountCallbacks::Instance().Dispatch(method, *text);
            return;
        }
        Core::Log::Warning("AmbrelCallback: no handler for " + method);
        return;
    }
    if (text == nullptr) {
        Core::Log::Warning("AmbrelCallback " + method + " without a text");
        return;
    }
    // Messages from the table are logged with their whole text, so a message with private content
    // should not be added to it without changing this line.
    Core::Log::Info("AmbrelCallback " + method + " " + *text);
    it->second(*text);
}

}  // namespace AmbrelNS

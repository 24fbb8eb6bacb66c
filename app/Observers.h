#pragma once
// Observers: what the host watches while the game runs, and where it goes. The log (scrubbed, to the
// console and, for warnings and errors, to the event log), the audio plays, the event bus, the HTTP
// exchanges of the game's clients and the screens that open and close, each a line of the event log;
// and the few facts the run itself needs: whether the game has started, how many cash pops came.
//
// Registers its log sink and audio observer when made and removes everything it registered when it
// goes, so it must go before what it watches is torn down only if that teardown should not be recorded.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/EventBus.h"
#include "platform/core/Subscription.h"
#include "platform/io/Http.h"

namespace App {
class Container;
}

namespace Host {

class EventLog;
class PayloadJson;
class Redactor;

class Observers {
public:
    struct Hooks {
        // What a player saw happen (a cash pop, a balance change, a screen); null: not wanted.
        std::function<void(std::string)> note;
        // A screen that was open is gone (its page id).
        std::function<void(int pageId)> screenClosed;
    };

    // log may be null (no event log); it, the redactor and the payloads must outlive the observers.
    // echoInfo: info lines go to the console too (warnings and errors always do).
    Observers(EventLog* log, const Redactor& redactor, const PayloadJson& payloads, bool echoInfo,
              Hooks hooks);
    ~Observers();
    Observers(const Observers&) = delete;
    Observers& operator=(const Observers&) = delete;

    // The bus, from the moment the application's container exists.
    void OnServices(App::Container& services);
    // An HTTP client's exchanges; a client seen before is ignored (null too).
    void Observe(Io::HttpClient* client);
    // After each frame: clients that have appeared since, screens opened or closed in the frame.
    void AfterFrame();

    bool Started() const { return started_; }
    int Pops() const { return pops_; }

private:
    void OnBus(std::string_view name, std::string_view group, const std::any& payload);
    // Once the page kit exists: its pages from now on, and the ones open already.
    void ListenToPages();
    // The screens opened and closed since the last report, closed ones first, each in page id order.
    void ReportScreens();

    EventLog* log_;
    const Redactor& redactor_;
    const PayloadJson& payloads_;
    Hooks hooks_;

    Core::Subscription logSink_;
    Core::Subscription audioObserver_;
    Core::Subscription busObserver_;
    std::vector<Core::Subscription> httpObservers_;
    std::vector<const Io::HttpClient*> observedClients_;
    Core::Subscription pageListener_;
    // Page id -> screen name: as the kit has told, and as the log last reported.
    std::map<int, std::string> liveScreens_;
    std::map<int, std::string> openScreens_;
    bool screensChanged_ = false;

    bool started_ = false;
    int pops_ = 0;
};

}  // namespace Host

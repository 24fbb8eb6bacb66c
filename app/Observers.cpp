/*
 * Collects what happens during a run and hands it to the event log, the console and the view's
 * hooks. The constructor subscribes to the log and to audio, OnServices adds the bus once the
 * container exists, and AfterFrame attaches the HTTP client of the redeem SDK and the page
 * listener when their sources appear. Page changes are not reported as they arrive: they update
 * liveScreens_, which is compared with openScreens_ after the frame.
 */
#include "app/Observers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/EventLog.h"
#include "app/PayloadJson.h"
#include "app/Redactor.h"
#include "framework/extra/Services.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/AudioSource.h"
#include "platform/ui/PageKit.h"
#include "services/fx/FXMoney.h"
#include "services/fx/FXPanel.h"
#include "services/vexa/VexaSdk.h"

namespace Host {

// log may be null, when no event log was asked for, so each use of it is guarded. The callbacks
// hold this, which ties them to the object's lifetime.
Observers::Observers(EventLog* log, const Redactor& redactor, const PayloadJson& payloads, bool echoInfo,
                     Hooks hooks)
    : log_(log), redactor_(redactor), payloads_(payloads), hooks_(std::move(hooks)) {
    // The host prints the log itself, scrubbed.
    logSink_ = Core::Log::AddSink([this, echoInfo](Core::LogLevel level, std::string_view text) {
        // Warnings and errors go to both the event log and the console. Info lines never enter the
        // event log, and reach the console only with echoInfo, which the host turns off for
        // --view.
        const bool problem = level != Core::LogLevel::Info;
        if (problem && log_) {
            log_->Log(Core::ToString(level), text);
        }
        if (problem || echoInfo) {
            // One write per line: the console stream is unbuffered, so each piece would be a write of its own.
            std::cerr << std::string("[") + Core::ToString(level) + "] " + redactor_.Scrub(text) + "\n";
        }
    });
    audioObserver_ = Scene::AudioPlayLog::AddObserver([this](const Scene::AudioPlayRecord& r) {
        if (log_) {
            log_->Audio(Scene::ToString(r.event), r.clip, r.object, r.volume, r.loop);
        }
    });
}

// Lets go of these subscriptions while the members their callbacks use through this still exist.
Observers::~Observers() {
    httpObservers_.clear();
    busObserver_.Reset();
    logSink_.Reset();
    audioObserver_.Reset();
}

// Runs for each message seen on the bus: first the counters, then the notes for the view, last the
// event log, which gets the payload whether or not a note was made.
void Observers::OnBus(std::string_view name, std::string_view group, const std::any& payload) {
    if (name == "GameStart") {
        started_ = true;
    } else if (name == "FXPanel") {
        ++pops_;
    }
    // Goes by the payload's type, while the count above goes by the message's name. The type test
    // must precede the any_cast, which throws on a mismatch.
    if (hooks_.note && payload.type() == typeid(Norvik::SDK::FX::FXPanel)) {
        const auto& panel = std::any_cast<const Norvik::SDK::FX::FXPanel&>(payload);
        const auto& result = panel.Data().FXResult();
        char text[160];
        // A long name is cut to fit the buffer, not written past it.
        std::snprintf(text, sizeof text, "cash pop %s: %s %.2f (%s)", panel.Data().Name().c_str(),
                      result.currency.c_str(), double{result.value}, panel.Direct() ? "free" : "after an ad");
        hooks_.note(text);
    }
    if (hooks_.note && name == "FXMoney" && payload.type() == typeid(Norvik::SDK::FX::FXMoney)) {
        const auto& money = std::any_cast<const Norvik::SDK::FX::FXMoney&>(payload);
        // A zero amount makes no note. The sign is always printed: 1.5 shows as +1.50.
        if (money.Money() != 0) {
            char text[96];
            std::snprintf(text, sizeof text, "%s %+.2f", money.Currency().c_str(), double{money.Money()});
            hooks_.note(text);
        }
    }
    if (log_) {
        log_->Bus(name, group, payloads_.ToJson(payload));
    }
}

void Observers::OnServices(App::Container& services) {
    auto bus = services.Resolve<App::EventBus>();
    busObserver_ = bus->AddObserver([this](std::string_view name, std::string_view group,
                                           const std::any& payload) { OnBus(name, group, payload); });
}

// Harmless to repeat, which AfterFrame relies on as it calls this every frame: without the search,
// one request would be logged once per subscription.
void Observers::Observe(Io::HttpClient* client) {
    if (client == nullptr ||
        std::find(observedClients_.begin(), observedClients_.end(), client) != observedClients_.end()) {
        return;
    }
    observedClients_.push_back(client);
    httpObservers_.push_back(
        client->AddObserver([this](std::string_view method, std::string_view url, int status) {
            if (log_) {
                log_->Http(method, url, status);
            }
        }));
}

void Observers::AfterFrame() {
    // The redeem SDK makes its client when it opens.
    if (auto* sdk = VexaNS::VexaSdk::GetInstance()) {
        Observe(&sdk->Http());
    }
    // Tried again each frame until the page kit exists and a listener is active.
    if (!pageListener_.IsActive()) {
        ListenToPages();
    }
    if (screensChanged_) {
        ReportScreens();
    }
}

namespace {

// Pages open under their template path or file name; the log names the screen.
std::string ScreenName(const UI::PageEntity& page) {
    // Drops folders and extension: "ui/Shop.prefab" becomes "Shop".
    return std::filesystem::path(page.pageName()).stem().string();
}

}  // namespace

void Observers::ListenToPages() {
    auto kit = Norvik::Extra::Services::Find<UI::PageKit>();
    if (!kit) {
        return;
    }
    // The listener tells only of later changes, so the pages already open are taken in first;
    // those still loading are left out.
    liveScreens_.clear();
    for (const auto& page : kit->openPages()) {
        if (page->isLoaded()) {
            liveScreens_.emplace(page->id(), ScreenName(*page));
        }
    }
    // AfterFrame tests this flag right after the call, so the starting set is reported in the same
    // frame.
    screensChanged_ = true;
    pageListener_ = kit->AddPageListener([this](const UI::PageEntity& page, UI::PageKit::PageChange change) {
        if (change == UI::PageKit::PageChange::Opened) {
            liveScreens_.emplace(page.id(), ScreenName(page));
        } else {
            liveScreens_.erase(page.id());
        }
        screensChanged_ = true;
    });
}

// Compares the two maps by page id, closings before openings. With 1 and 2 open before and 2 and 3
// live now, it reports 1 closed and 3 opened. A page that opened and closed between two calls is
// in neither map and goes unreported.
void Observers::ReportScreens() {
    screensChanged_ = false;
    for (const auto& [id, name] : openScreens_) {
        if (!liveScreens_.count(id)) {
            if (log_) {
                log_->Screen(name, false);
            }
            if (hooks_.screenClosed) {
                hooks_.screenClosed(id);
            }
        }
    }
    for (const auto& [id, name] : liveScreens_) {
        if (!openScreens_.count(id)) {
            if (log_) {
                log_->Screen(name, true);
            }
            // Screens opened before "GameStart" are logged but make no note.
            if (hooks_.note && started_) {
                hooks_.note("screen " + name);
            }
        }
    }
    // Becomes the baseline for the next comparison; without it the same changes would be reported
    // again.
    openScreens_ = liveScreens_;
}

}  // namespace Host

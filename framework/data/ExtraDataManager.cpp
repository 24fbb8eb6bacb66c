/*
 * Keeps the player's switches and play-time figures in one record, saves it through the
 * persistence service and pushes the switches to the audio and vibration services. Start must come
 * first: it fetches the services and replaces the constructor's record with the stored one or a
 * new one. After that each setter changes the record, saves it and applies it, while RecordTime
 * begins the running count of online time. Quit stops the count and lets the services go, but
 * keeps the record in memory.
 */
#include "framework/data/ExtraDataManager.h"

#include <stdexcept>

#include "framework/audio/IAudioInternal.h"
#include "framework/persist/IPersist.h"
#include "framework/persist/Record.h"
#include "framework/persist/serializers/JsonSerializer.h"
#include "framework/time/INTP.h"
#include "framework/vibration/IVibration.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/rx/Interval.h"

namespace Norvik::Extra::Data {

namespace {
template <class I>
std::shared_ptr<I> Need(App::Container& services, const char* what) {
    // Has is asked first, so a service that was not registered ends in the named error below.
    std::shared_ptr<I> service = services.Has<I>() ? services.Resolve<I>() : nullptr;
    if (!service) {
        throw std::runtime_error(std::string("ExtraDataManager: no ") + what + " service");
    }
    return service;
}
}  // namespace

ExtraDataManager::ExtraDataManager(App::Container& services)
    : services_(services),
      serializer_(std::make_shared<Persist::Serializers::JsonSerializer>()),
      record_(std::make_shared<ExtraEntity>()) {}

ExtraDataManager::~ExtraDataManager() = default;

Async::Task<std::optional<App::StartError>> ExtraDataManager::Start() {
    bool failed = false;
    try {
        // Services are taken one by one, so a missing later one leaves the earlier ones set; with
        // no time service, for example, the switches can still be saved and applied.
        persist_ = Need<Persist::IPersist>(services_, "persistence");
        audio_ = Need<Audio::IAudioInternal>(services_, "audio");
        vibration_ = Need<Vibration::IVibration>(services_, "vibration");
        ntp_ = Need<NTP::INTP>(services_, "time");
        std::shared_ptr<ExtraEntity> stored;
        if (persist_->Exists(kIdentifier)) {
            stored = persist_->Load<ExtraEntity>(kIdentifier, serializer_);
            if (stored) {
                stored->FirstPlay = false;  // in memory only, until the next save
            } else {
                failed = true;  // unreadable: a new record replaces it below, and the start says so
            }
        }
        // record_ is replaced only by a non-null record, which is why the rest of the class uses
        // it unchecked.
        if (stored) {
            record_ = std::move(stored);
        } else {
            record_ = std::make_shared<ExtraEntity>();
            persist_->Save<ExtraEntity>(kIdentifier, *record_, serializer_);
        }
        ApplySound();
        ApplyMusic();
        ApplyVibration();
    } catch (const std::exception& e) {
        Core::Log::Exception(e, "ExtraDataManager: start");
        failed = true;
    }
    if (failed) {
        // An unreadable record also ends here, although by then the new record is saved and the
        // switches are applied.
        co_return App::StartError{kStartError, kStartErrorCode};
    }
    co_return std::nullopt;
}

void ExtraDataManager::Quit() {
    // The tick goes first because its callback saves through persist_, which is released next.
    tick_.Reset();
    persist_.reset();
    audio_.reset();
    vibration_.reset();
    ntp_.reset();
}

void ExtraDataManager::SaveRecord() {
    if (!persist_) {
        Core::Log::Error("ExtraDataManager: the switches cannot be saved (the service has not started)");
        return;
    }
    persist_->Save<ExtraEntity>(kIdentifier, *record_, serializer_);
}

void ExtraDataManager::ApplySound() {
    if (audio_) {
        // The service is passed the opposite of the switch: Sound on is sent as false.
        audio_->SetSound(!record_->Sound, record_->SoundVolume);
    }
}

void ExtraDataManager::ApplyMusic() {
    if (audio_) {
        audio_->SetMusic(!record_->Music, record_->MusicVolume);
    }
}

void ExtraDataManager::ApplyVibration() {
    if (vibration_) {
        vibration_->SetMute(!record_->Vibration);
    }
}

void ExtraDataManager::SetSound(bool on) {
    // Before Start this changes only the record in memory: the save is logged as an error, nothing
    // is applied, and a successful Start replaces that record.
    record_->Sound = on;
    SaveRecord();
    ApplySound();
}

void ExtraDataManager::SetMusic(bool on) {
    record_->Music = on;
    SaveRecord();
    ApplyMusic();
}

void ExtraDataManager::SetVibration(bool on) {
    record_->Vibration = on;
    SaveRecord();
    ApplyVibration();
}

void ExtraDataManager::RecordTime(int64_t /*timeStamp*/) {
    if (!ntp_) {
        Core::Log::Error("ExtraDataManager: RecordTime before the start");
        return;
    }
    // The time comes from the time service; the caller's value is not used.
    const int64_t now = ntp_->LocalTimestamp();
    if (record_->FirstPlay) {
        // A first play has no earlier day to compare with, so only its starting time is noted.
        record_->FirstTimeStamp = now;
    } else if (record_->LastTimeStamp / 86400 < now / 86400) {
        // Whole days are compared, not elapsed time: from 86399 to 86400 the day number goes from
        // 0 to 1 and counts as a new day. A gap of several days still adds one, and a clock that
        // went back adds none.
        record_->ActiveDay += 1;
        record_->OnlineTime = 0;
    }
    record_->LastTimeStamp = now;
    tick_ = Rx::Interval(1000, [this](int64_t tick) {
        record_->OnlineTime += 1;
        // Every tick counts, but only tick numbers divisible by five, such as 5 and 10, write the
        // record, which keeps saving rare at the price of losing the last few ticks if the program
        // stops abruptly.
        if (tick % 5 == 0) {
            SaveRecord();
        }
    });
    // Saves the new day and time at once instead of waiting for a tick.
    SaveRecord();
}

}  // namespace Norvik::Extra::Data

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType&
Norvik::Extra::Persist::RecordTypeOf<Norvik::Extra::Data::ExtraEntity>();

#pragma once
// ExtraDataManager: IExtraData. At start it fetches IPersist, IAudioInternal, IVibration and INTP from
// the container, loads "ExtraEntity" (FirstPlay false in memory) or creates and saves a new one, and
// applies the sound, music and vibration switches in that order. A record that exists but does not load
// is replaced by a new one (the persistence service keeps the bad file as "ExtraEntity.corrupt"), and
// the start still reports its error.
#include <memory>
#include <string>

#include "framework/data/ExtraEntity.h"
#include "framework/data/IExtraData.h"
#include "platform/core/Subscription.h"

namespace App {
class Container;
}
namespace Norvik::Extra::Audio {
class IAudioInternal;
}
namespace Norvik::Extra::Persist {
class IPersist;
}
namespace Norvik::Extra::Persist::Serializers {
class JsonSerializer;
}
namespace Norvik::Extra::Vibration {
class IVibration;
}
namespace Norvik::Extra::NTP {
class INTP;
}

namespace Norvik::Extra::Data {

class ExtraDataManager : public IExtraData, public IExtraDataInternal {
public:
    static constexpr const char* kIdentifier = "ExtraEntity";
    static constexpr const char* kStartError = "ExtraDataManager Error On Start";
    static constexpr int kStartErrorCode = 406;

    explicit ExtraDataManager(App::Container& services);
    ~ExtraDataManager() override;

    bool CanSound() const override { return record_->Sound; }
    bool CanMusic() const override { return record_->Music; }
    bool CanVibration() const override { return record_->Vibration; }
    bool FirstPlay() const override { return record_->FirstPlay; }
    int64_t FirstTimeStamp() const override { return record_->FirstTimeStamp; }
    int64_t LastTimeStamp() const override { return record_->LastTimeStamp; }
    int32_t ActiveDay() const override { return record_->ActiveDay; }
    int32_t OnlineTime() const override { return record_->OnlineTime; }
    float SoundVolume() const { return record_->SoundVolume; }
    float MusicVolume() const { return record_->MusicVolume; }

    void RecordTime(int64_t timeStamp) override;
    void SetSound(bool on) override;
    void SetMusic(bool on) override;
    void SetVibration(bool on) override;
    void SwitchSound() override { SetSound(!record_->Sound); }
    void SwitchMusic() override { SetMusic(!record_->Music); }
    void SwitchVibration() override { SetVibration(!record_->Vibration); }

    Async::Task<std::optional<App::StartError>> Start() override;
    void Quit() override;

private:
    void SaveRecord();
    void ApplySound();
    void ApplyMusic();
    void ApplyVibration();

    App::Container& services_;
    std::shared_ptr<Persist::Serializers::JsonSerializer> serializer_;
    std::shared_ptr<Persist::IPersist> persist_;
    std::shared_ptr<Audio::IAudioInternal> audio_;
    std::shared_ptr<Vibration::IVibration> vibration_;
    std::shared_ptr<NTP::INTP> ntp_;
    // Never null: a new record until the start loads the stored one.
    std::shared_ptr<ExtraEntity> record_;
    Core::Subscription tick_;
};

// "Norvik.ExtraDataManager".
class ExtraDataProvider : public ManagerProvider<IExtraData, IExtraDataInternal, ExtraDataManager> {
public:
    ExtraDataProvider() : ManagerProvider("Norvik.ExtraDataManager") {}
};

}  // namespace Norvik::Extra::Data

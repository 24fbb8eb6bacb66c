// The extra-data service: its record, its switches and what it hands to audio and vibration.
#include <gtest/gtest.h>

#include "ServicesTest.h"
#include "framework/audio/IAudioInternal.h"
#include "framework/data/ExtraDataManager.h"
#include "framework/persist/PersistManager.h"
#include "framework/time/NTPManager.h"
#include "framework/vibration/Vibration.h"
#include "framework/vibration/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/native/Vibrator.h"

namespace {

using namespace Norvik::Extra;
using FrameworkTest::FileText;
using FrameworkTest::kBom;

// Stands in for the audio service and writes each setting it receives as one line of text, so a
// test can compare both the values and their order.
class FakeAudio : public Audio::IAudioInternal {
public:
    // An empty optional means the start succeeded.
    Async::Task<std::optional<App::StartError>> Start() override { co_return std::nullopt; }
    void Quit() override {}
    void SetSound(bool mute, float volume) override { calls.push_back("sound " + Flag(mute) + Num(volume)); }
    void SetMusic(bool mute, float volume) override { calls.push_back("music " + Flag(mute) + Num(volume)); }
    std::vector<std::string> calls;

private:
    static std::string Flag(bool mute) { return mute ? "mute " : "on "; }
    // Volume is written in tenths and cut to a whole number: 1.0 gives "10" and 0.5 gives "5".
    static std::string Num(float v) { return std::to_string(static_cast<int>(v * 10)); }
};

// The exact text of a newly created record. It is compared character by character, so the order of
// the members and the form of the numbers count as well as the values.
constexpr const char* kNewRecord =
    "{\"Sound\":true,\"SoundVolume\":1.0,\"Music\":true,\"MusicVolume\":1.0,\"Vibration\":true,\"FirstPlay\":"
    "true,"
    "\"FirstTimeStamp\":0,\"LastTimeStamp\":0,\"ActiveDay\":0,\"OnlineTime\":0,\"Id\":0}";

class ExtraData : public FrameworkTest::ServicesTest {
protected:
    // Everything the manager needs is bound before a test creates one. The vibration service is
    // also started here, because tests vibrate through it directly.
    ExtraData() {
        // This state is static and outlives a test, so it is reset here and again in the
        // destructor. A test that mutes vibration would otherwise affect the next one.
        Vibration::Vibration::Reset();
        services_.Instance<Native::Vibrator>(device_);
        services_.Singleton<Persist::IPersist, Persist::PersistManager>();
        services_.Instance<Audio::IAudioInternal>(audio_);
        services_.Singleton<Vibration::IVibration, Vibration::VibrationManager>();
        // IVibrationInternal leads to the object bound as IVibration, so the service started below
        // is the one the tests call.
        services_.Alias<Vibration::IVibrationInternal, Vibration::IVibration>();
        services_.Singleton<NTP::INTP, NTP::NTPManager>();
        Async::Start(services_.Resolve<Vibration::IVibrationInternal>()->Start()).Result();
    }
    ~ExtraData() override { Vibration::Vibration::Reset(); }

    // Builds a new manager over the same services and folder, so a second call in a test plays the
    // part of a second run of the application. The start has to finish without the loop being
    // advanced, since its result is read at once.
    std::optional<App::StartError> StartNew() {
        manager_ = std::make_shared<Data::ExtraDataManager>(services_);
        Async::Task<std::optional<App::StartError>> start = Async::Start(manager_->Start());
        EXPECT_TRUE(start.IsDone());
        return start.Result();
    }
    std::string Stored() { return FileText(Persistent() / "ExtraEntity"); }
    // Places a record on disk and so belongs before StartNew. The folder may not exist yet at that
    // point. ASSERT_TRUE needs a function that returns void, and a failure leaves only this
    // helper.
    void Store(const std::string& text) {
        std::filesystem::create_directories(Persistent());
        ASSERT_TRUE(Io::Files::WriteAtomic(Persistent() / "ExtraEntity", text).ok());
    }

    std::shared_ptr<Native::Vibrator> device_ = std::make_shared<Native::Vibrator>();
    std::shared_ptr<FakeAudio> audio_ = std::make_shared<FakeAudio>();
    std::shared_ptr<Data::ExtraDataManager> manager_;
};

// The audio service is told both settings even though they hold their defaults, sound before
// music.
TEST_F(ExtraData, FirstRunCreatesTheRecordAndAppliesEverySwitch) {
    EXPECT_FALSE(StartNew().has_value());
    EXPECT_EQ(Stored(), kBom + kNewRecord);
    EXPECT_TRUE(manager_->FirstPlay());
    EXPECT_EQ(audio_->calls, (std::vector<std::string>{"sound on 10", "music on 10"}));
}

// The second start turns FirstPlay to false in memory only. Switching the sound later saves the
// whole record, and the new FirstPlay value goes to disk with it.
TEST_F(ExtraData, SecondRunReadsFirstPlayFalseUntilASwitchSavesIt) {
    StartNew();
    EXPECT_FALSE(StartNew().has_value());
    EXPECT_FALSE(manager_->FirstPlay());
    EXPECT_EQ(Stored(), kBom + kNewRecord);  // the file keeps its value ...
    manager_->SwitchSound();
    EXPECT_NE(Stored().find("\"Sound\":false"), std::string::npos);  // ... until the next save
    EXPECT_NE(Stored().find("\"FirstPlay\":false"), std::string::npos);
}

TEST_F(ExtraData, SwitchingMusicTwiceWritesTwiceAndTellsTheAudioService) {
    StartNew();
    auto persist = services_.Resolve<Persist::IPersist>();
    int saves = 0;
    // The handler refers to saves, so the subscription is declared after it and is therefore
    // destroyed first.
    Core::Subscription saved = persist->AddOnSaved([&](const Persist::PersistEventArgs& e) {
        EXPECT_EQ(e.identifier, "ExtraEntity");
        ++saves;
    });
    // Drops the two lines written by the start, leaving only what the switches cause.
    audio_->calls.clear();
    manager_->SwitchMusic();
    manager_->SwitchMusic();
    EXPECT_TRUE(manager_->CanMusic());
    EXPECT_EQ(saves, 2);
    // Muting passes the volume on unchanged: it is still 10 in the muted call.
    EXPECT_EQ(audio_->calls, (std::vector<std::string>{"music mute 10", "music on 10"}));
}

TEST_F(ExtraData, AStoredVibrationOffMutesUntilSwitchedOn) {
    Store("{\"Vibration\":false,\"SoundVolume\":0.5}");
    EXPECT_FALSE(StartNew().has_value());
    EXPECT_FLOAT_EQ(manager_->MusicVolume(), 1.0f);  // missing: the constructor's value
    EXPECT_FLOAT_EQ(manager_->SoundVolume(), 0.5f);
    auto vibration = services_.Resolve<Vibration::IVibration>();
    // While the stored switch is off this call does not reach the device. After SwitchVibration
    // the same call arrives, and the device has counted exactly one.
    vibration->Vibrate(int64_t{30});
    EXPECT_TRUE(device_->Calls().empty());
    manager_->SwitchVibration();
    vibration->Vibrate(int64_t{30});
    EXPECT_EQ(device_->Calls().size(), 1u);
    EXPECT_NE(Stored().find("\"Vibration\":true"), std::string::npos);
}

// The stored text breaks off after a key. The start reports an error, yet leaves a working
// manager: the old text moves to the .corrupt file, a new record takes its place, and later
// switches save as usual.
TEST_F(ExtraData, AnUnreadableRecordIsReplacedKeptAsideAndReported) {
    Store("{\"Sound\":");
    Core::LogCapture log;
    std::optional<App::StartError> error = StartNew();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "ExtraDataManager Error On Start");
    EXPECT_EQ(error->code, 406);
    EXPECT_EQ(FileText(Persistent() / "ExtraEntity.corrupt"), "{\"Sound\":");
    EXPECT_EQ(Stored(), kBom + kNewRecord);
    EXPECT_TRUE(manager_->CanSound());
    manager_->SetSound(false);  // the service still works
    EXPECT_NE(Stored().find("\"Sound\":false"), std::string::npos);
}

TEST_F(ExtraData, AMissingServiceFailsTheStart) {
    // Only persistence is bound in this container, not the audio and vibration services the
    // fixture has. The failure comes back as a start error rather than as an exception.
    App::Container bare;
    bare.Singleton<Persist::IPersist, Persist::PersistManager>();
    Core::LogCapture log;
    Data::ExtraDataManager manager(bare);
    auto result = Async::Start(manager.Start()).Result();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->code, 406);
    EXPECT_TRUE(manager.CanSound());  // a new record's switches
}

TEST_F(ExtraData, RecordTimeStampsThePlayAndCountsOnlineSeconds) {
    // In UTC the multiples of 86400 are midnights, so day + 5000 stays within the starting day and
    // day + 86400 + 20 falls in the next.
    setenv("TZ", "UTC", 1);
    StartNew();
    std::vector<int32_t> saved;  // OnlineTime of every save of the record
    Core::Subscription onSaved =
        services_.Resolve<Persist::IPersist>()->AddOnSaved([&](const Persist::PersistEventArgs& e) {
            // As gives null when another kind of record was saved, and such saves are not counted.
            if (const auto* record = e.As<Data::ExtraEntity>()) {
                saved.push_back(record->OnlineTime);
            }
        });
    auto ntp = services_.Resolve<NTP::INTP>();
    const int64_t day = 86400 * 3;
    // The clock is set before RecordTime, which takes its stamp from it: 259200 + 10 seconds.
    ntp->StartTick(true, Utils::DateTimeFromSeconds(day + 10));
    manager_->RecordTime(0);
    const int64_t first = manager_->FirstTimeStamp();
    EXPECT_EQ(first, day + 10);
    EXPECT_EQ(first, manager_->LastTimeStamp());
    EXPECT_EQ(saved, std::vector<int32_t>{0});  // saved at once
    loop_.Advance(3000);
    EXPECT_EQ(manager_->OnlineTime(), 3);
    // The loop has now advanced 11500 ms in total, which makes 11 whole seconds; the last half
    // second does not count.
    loop_.Advance(8500);
    EXPECT_EQ(manager_->OnlineTime(), 11);
    // The first 0 is the save made by RecordTime. Each tick adds one before it saves, so tick 0
    // stores 1, tick 5 stores 6 and tick 10 stores 11.
    EXPECT_EQ(saved, (std::vector<int32_t>{0, 1, 6, 11}));  // and on ticks 0, 5 and 10
    EXPECT_NE(Stored().find("\"OnlineTime\":11,"), std::string::npos);
    manager_->Quit();

    // A later run of the same day goes on counting; the first of the next day starts the count again.
    struct Run {
        int64_t stamp;
        int32_t activeDay, onlineTime;
    };
    // The loop does not advance in these runs, so OnlineTime shows only what was carried over. The
    // first keeps 11 from the file, the second begins a new day with 0 and ActiveDay 1, and the
    // third falls in that same day and changes neither.
    const Run runs[] = {{day + 5000, 0, 11}, {day + 86400 + 20, 1, 0}, {day + 86400 + 30, 1, 0}};
    for (const Run& run : runs) {
        StartNew();
        ntp->StartTick(true, Utils::DateTimeFromSeconds(run.stamp));
        manager_->RecordTime(0);
        EXPECT_EQ(manager_->FirstTimeStamp(), first) << run.stamp;
        EXPECT_EQ(manager_->LastTimeStamp(), run.stamp);
        EXPECT_EQ(manager_->ActiveDay(), run.activeDay) << run.stamp;
        EXPECT_EQ(manager_->OnlineTime(), run.onlineTime) << run.stamp;
        manager_->Quit();
    }
}

}  // namespace

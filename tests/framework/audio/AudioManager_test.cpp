/*
 * Plays the shipped mp3 files through AudioManager and follows which source belongs to which path
 * as the test advances the loop. A sound rents a source, which goes back when the clip's length
 * has passed or the sound is stopped, and may then serve another sound. Music is kept as one entry
 * for each path, with a source and a volume. The sounds are started by short name but looked up by
 * full path, kBase plus name and extension.
 */
#include "framework/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "framework/audio/AudioExtends.h"
#include "framework/data/IExtraData.h"
#include "framework/extra/Services.h"
#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

using Norvik::Extra::Audio::AudioExtends;
using Norvik::Extra::Audio::AudioManager;
using Scene::AudioClip;
using Scene::AudioSource;

namespace {

class Switches : public Norvik::Extra::Data::IExtraData {
public:
    // Public, so a test can flip a switch between two calls.
    bool sound = true;
    bool music = true;
    bool CanSound() const override { return sound; }
    bool CanMusic() const override { return music; }
    bool CanVibration() const override { return true; }
    bool FirstPlay() const override { return false; }
    int64_t FirstTimeStamp() const override { return 0; }
    int64_t LastTimeStamp() const override { return 0; }
    int32_t ActiveDay() const override { return 0; }
    int32_t OnlineTime() const override { return 0; }
    void RecordTime(int64_t) override {}
    void SetSound(bool on) override { sound = on; }
    void SetMusic(bool on) override { music = on; }
    void SetVibration(bool) override {}
    void SwitchSound() override { sound = !sound; }
    void SwitchMusic() override { music = !music; }
    void SwitchVibration() override {}
};

const std::string kBase = "Assets/Asset/Audios/";

class Audio : public ::testing::Test {
protected:
    Audio() {
        services.Instance<Norvik::Extra::Data::IExtraData>(switches);
        services.Instance<App::VirtualFileSystem>(
            std::make_shared<App::VirtualFileSystem>(std::string(TILECHAIN_SOURCE_DIR) + "/Assets"));
        // Framework code reaches the container through this static pointer, so it is set before
        // Start runs.
        Norvik::Extra::Services::Use(&services);
        auto start = Async::Start(audio->Start());
        EXPECT_TRUE(start.IsDone());
        EXPECT_FALSE(start.Result().has_value());
    }
    // The members are destroyed after this body, so the static pointer has to be cleared here or
    // it would point at a dead container.
    ~Audio() override { Norvik::Extra::Services::Use(nullptr); }

    float ClipLength(const std::string& name) {
        // The length is read from the file itself, so the waits in the tests follow the asset if
        // it changes.
        App::VirtualFileSystem vfs(std::string(TILECHAIN_SOURCE_DIR) + "/Assets");
        return AudioClip::FromBytes(kBase + name + ".mp3", vfs.LoadBytes(kBase + name + ".mp3").value_or(""))
            .value()
            ->length();
    }

    // The order matters: scene takes loop and audio takes services, so each is declared after what
    // it uses and destroyed before it.
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    App::Container services;
    std::shared_ptr<Switches> switches = std::make_shared<Switches>();
    std::shared_ptr<AudioManager> audio = std::make_shared<AudioManager>(services);
};

}  // namespace

TEST(AudioClip, ReadsItsLengthFromTheFrames) {
    App::VirtualFileSystem vfs(std::string(TILECHAIN_SOURCE_DIR) + "/Assets");
    // The shipped sounds are real files: their lengths come from their frames.
    auto bgm = AudioClip::FromBytes(kBase + "bgm.mp3", vfs.LoadBytes(kBase + "bgm.mp3").value_or(""));
    ASSERT_TRUE(bgm.ok()) << bgm.status().ToString();
    // The clip's name is the file name without folder and extension.
    EXPECT_EQ((*bgm)->name(), "bgm");
    EXPECT_NEAR((*bgm)->length(), 8.0, 0.15);  // made as 8 s of tone
    EXPECT_FALSE(AudioClip::FromBytes("junk.mp3", "not an mp3 file at all").ok());
}

TEST_F(Audio, SoundPlaysForItsClipLengthThenGoesBack) {
    AudioExtends::SimplePlaySound_Mp3(*audio, "click", 0);
    const std::string path = kBase + "click.mp3";
    auto* source = audio->ActiveSource(path);
    // With a delay of 0 the source is there at once, without a loop turn.
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->gameObject().name(), "click");
    // The 50 ms carry the loop just past the end of the clip.
    loop.Advance(static_cast<int>(ClipLength("click") * 1000) + 50);
    EXPECT_EQ(audio->ActiveSource(path), nullptr);
    EXPECT_EQ(audio->Count(), 1);  // idle again
}

TEST_F(Audio, FailedLoadIsCachedAndSoundOffLoadsNothing) {
    audio->SimplePlaySound("no_such_sound", 0, "mp3");
    audio->SimplePlaySound("no_such_sound", 0, "mp3");
    EXPECT_TRUE(audio->IsClipCached(kBase + "no_such_sound.mp3"));
    // The failed first load is remembered, so the second call does not go to the file again.
    EXPECT_EQ(audio->LoadCount(), 1);

    switches->sound = false;
    audio->SimplePlaySound("hint", 0, "mp3");
    EXPECT_FALSE(audio->IsClipCached(kBase + "hint.mp3"));
    EXPECT_EQ(audio->LoadCount(), 1);

    // The switch is read before the delay only.
    switches->sound = true;
    // The switch is on at the call and off when the 500 ms have passed, and the sound still plays.
    audio->SimplePlaySound("hint", 500, "mp3");
    switches->sound = false;
    loop.Advance(520);
    EXPECT_NE(audio->ActiveSource(kBase + "hint.mp3"), nullptr);
}

TEST_F(Audio, EndOfAStoppedSoundLeavesTheNextRentalAlone) {
    audio->SimplePlaySound("game_merge", 0, "mp3");
    AudioSource* first = audio->ActiveSource(kBase + "game_merge.mp3");
    ASSERT_NE(first, nullptr);
    audio->StopSound("game_merge.mp3");
    EXPECT_EQ(audio->ActiveSource(kBase + "game_merge.mp3"), nullptr);
    // The returned source is rented to the next sound before the first one's length has passed.
    audio->SimplePlaySound("bgm", 0, "mp3");
    AudioSource* second = audio->ActiveSource(kBase + "bgm.mp3");
    // The same pointer shows that the source was reused and not a second one made.
    EXPECT_EQ(second, first);
    // Gives the delayed end of game_merge time to arrive. It has to leave the source alone,
    // because bgm holds it now.
    loop.Advance(1000);
    EXPECT_EQ(audio->ActiveSource(kBase + "bgm.mp3"), second);
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(Audio, SameSoundTwiceTheEarlierEndRemovesTheEntry) {
    audio->SimplePlaySound("Filling", 0, "mp3");
    loop.Advance(100);
    audio->SimplePlaySound("Filling", 0, "mp3");
    AudioSource* later = audio->ActiveSource(kBase + "Filling.mp3");
    // With a clip of length L, the first sound ends at L and the second at L + 100 ms. This stops
    // at 100 + L - 50, that is L + 50, between the two ends.
    loop.Advance(static_cast<int>(ClipLength("Filling") * 1000) - 50);
    // Both sounds share one path and so one entry, which the first end removes while the later
    // source plays on.
    EXPECT_EQ(audio->ActiveSource(kBase + "Filling.mp3"), nullptr);
    EXPECT_TRUE(later->isPlaying());
    audio->StopSound("Filling.mp3");  // finds nothing
    EXPECT_TRUE(later->isPlaying());
}

TEST_F(Audio, MusicSwitchAndUnpause) {
    // Nothing has been played, so there is no track to resume.
    EXPECT_FALSE(audio->TryUnpauseMusic());
    switches->music = false;
    AudioExtends::SimplePlayMusic_Mp3(*audio, "bgm", 1);
    const auto* entry = audio->Music(kBase + "bgm.mp3");
    // With music off an entry is still made, so the path counts as the current track.
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->Source.Get(), nullptr);
    EXPECT_EQ(entry->Source->clip(), nullptr);  // an idle source: nothing is heard
    // True because there is a track, even though its source has no clip.
    EXPECT_TRUE(audio->TryUnpauseMusic());

    switches->music = true;
    // With the switch on, playing the same path again gives the entry a source that really plays.
    audio->PlayMusic(kBase + "bgm.mp3", 1);
    auto* source = audio->Music(kBase + "bgm.mp3")->Source.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    audio->PauseMusic();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->TryUnpauseMusic());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(Audio, OverlayFadesTheMainTrackAndStops) {
    audio->SimplePlayMusic("bgm", 1, "mp3");
    // The main track goes down to 0.5, and with a fade time of 0 it is there after one frame.
    audio->SimpleOverlyingMusic("open.mp3", 0.5f, 1, 0);
    loop.RunFrame();
    EXPECT_FLOAT_EQ(audio->Music(kBase + "bgm.mp3")->Source->volume(), 0.5f);
    // The entry keeps its own Volume next to the source's, and both have to follow the fade.
    EXPECT_FLOAT_EQ(audio->Music(kBase + "bgm.mp3")->Volume, 0.5f);
    EXPECT_NE(audio->Music(kBase + "open.mp3"), nullptr);
    // The overlay does not take the place of the current track.
    EXPECT_EQ(audio->curMusicPath(), kBase + "bgm.mp3");

    // Brings the main track back to 1 over 0.5 s.
    audio->SimpleStopOverlyingMusic("open.mp3", 1, 0.5f);
    EXPECT_EQ(audio->Music(kBase + "open.mp3"), nullptr);
    // Half of the fade: an even rise from 0.5 to 1 would be at 0.75, and the limits below leave
    // room for frame steps.
    loop.Advance(250);
    const float halfway = audio->Music(kBase + "bgm.mp3")->Source->volume();
    EXPECT_GT(halfway, 0.6f);
    EXPECT_LT(halfway, 0.9f);
    // 550 ms in all, past the end of the fade.
    loop.Advance(300);
    EXPECT_FLOAT_EQ(audio->Music(kBase + "bgm.mp3")->Volume, 1.f);
}

TEST_F(Audio, NothingPlaysAfterQuit) {
    audio->SimplePlayMusic("bgm", 1, "mp3");
    audio->Quit();
    loop.RunFrame();
    EXPECT_TRUE(audio->disposed());
    EXPECT_FALSE(audio->TryUnpauseMusic());
    // These calls have to do nothing after Quit, without a crash.
    audio->PauseMusic();
    audio->StopOverlyingMusic(kBase + "bgm.mp3", 1, 0);
    audio->PlayMusic(kBase + "bgm.mp3", 1);
    audio->SimplePlaySound("click", 0, "mp3");
    // One more frame, so that anything the calls had put off would run before the check.
    loop.RunFrame();
    EXPECT_EQ(audio->ActiveSource(kBase + "click.mp3"), nullptr);
    EXPECT_EQ(audio->root(), nullptr);
}

/*
 * Tests audio clips, audio sources and particle systems against the loop's simulated time. The
 * clip tests read fixture files and need no scene; the others build objects, advance the loop by
 * milliseconds and check state on both sides of the moment when something should end. Sources are
 * also checked through the static play log, and particle systems through the stopped message that
 * their object receives. The last test configures both component types from JSON, as templates do.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/AudioClip.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/Mp3Info.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"

using Scene::AudioClip;
using Scene::AudioEvent;
using Scene::AudioSource;
using Scene::GameObject;
using Scene::ParticleSystem;
using ::testing::ElementsAre;

namespace {

// The root is built from the source directory given at compile time, so the tests do not depend on
// the working directory.
App::VirtualFileSystem FixtureFiles() {
    return App::VirtualFileSystem(std::filesystem::path(TILECHAIN_SOURCE_DIR) /
                                  "tests/platform/scene/fixtures/audio_root");
}

// Records the particle-stopped messages its object receives, with the frame they came in.
class StopListener : public Scene::Component {
public:
    std::vector<double> stoppedAt;
    void OnMessage(const std::string& method, const std::any&) override {
        if (method == ParticleSystem::kStoppedMessage) {
            // Stores loop time in seconds, so a test can compare the moment of the message with
            // the time of Play.
            stoppedAt.push_back(Loop::MainLoop::Current()->Time());
        }
    }
};

// Reduces the log to the kinds of event in order; tests that need the clip, object or mute flag
// read the records themselves.
std::vector<AudioEvent> Events() {
    std::vector<AudioEvent> out;
    for (const auto& r : Scene::AudioPlayLog::Records()) {
        out.push_back(r.event);
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------- clips

TEST(AudioClip, LengthsComeFromTheFiles) {
    // Made with lame from sine tones of known length: with an encoder tag the length is exact (delay and
    // padding taken off); without one it is the frames' total.
    struct Case {
        const char* file;
        // The untagged files give whole frames: 40 * 1152 / 44100 is about 1.045 s and 22 * 1152 /
        // 48000 is 0.528 s. The tolerance of 0.1 ms is far below one frame, which lasts about 26
        // ms at 44100 Hz, so a single miscounted frame fails the test.
        double seconds;
        int frequency;
        int channels;
    };
    const Case cases[] = {
        {"gapless_cbr.mp3", 1.0, 44100, 1},                          // Info frame + encoder tag
        {"vbr.mp3", 1.0, 44100, 1},                                  // Xing frame + encoder tag
        {"noinfo_cbr.mp3", 40 * 1152 / 44100.0, 44100, 1},           // no tag: 40 frames walked
        {"stereo_vbr_noheader.mp3", 22 * 1152 / 48000.0, 48000, 2},  // no tag, frames of varying size
        {"short_vbr.mp3", 0.25, 22050, 1},                           // MPEG 2: 576 samples a frame
        {"tagged_cbr.mp3", 0.25, 22050, 1},                          // behind an ID3v2 tag
    };
    App::VirtualFileSystem files = FixtureFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto loaded = AudioClip::Load(files, std::string("Assets/Asset/Audios/") + c.file);
        ASSERT_TRUE(loaded.ok()) << loaded.status().ToString();
        // A reference into the load result, valid as long as loaded lives.
        const std::shared_ptr<const AudioClip>& clip = *loaded;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->channels(), c.channels);
        // The name is the file name without its four-character extension: "vbr.mp3" gives "vbr".
        EXPECT_EQ(clip->name(), std::string(c.file).substr(0, std::string(c.file).size() - 4));
    }
}

TEST(AudioClip, UnreadableFilesGiveNoClipAndSayWhy) {
    App::VirtualFileSystem files = FixtureFiles();
    const auto broken = AudioClip::Load(files, "Assets/Asset/Audios/broken.mp3");
    // Stops the test here if the load succeeded, since the status checks below make sense only for
    // a failure.
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.status().kind(), Core::StatusKind::InvalidArgument);
    EXPECT_THAT(broken.status().message(), ::testing::HasSubstr("no MPEG audio frame"));
    const auto missing = AudioClip::Load(files, "Assets/Asset/Audios/missing.mp3");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.status().kind(), Core::StatusKind::NotFound);
    EXPECT_THAT(missing.status().message(), ::testing::HasSubstr("missing.mp3"));
    // A lone byte pattern that looks like a header is not taken for a stream.
    EXPECT_FALSE(Scene::Mp3Info::Read(std::string("\xFF\xFB\x90\x00garbage", 11)).ok());
}

// -------------------------------------------------------------------------------------------- sources

class AudioSourceTest : public SceneFixture {
protected:
    void SetUp() override {
        loop.SetTargetFrameRate(100);  // 10 ms frames: the waits below land on exact times
        // The play log is static, so records of an earlier test would otherwise show up in this
        // one.
        Scene::AudioPlayLog::Clear();
    }
    // The clip is made from a name and a length in seconds, without a file. The source stays owned
    // by its object, so the returned reference is good only while that object lives.
    AudioSource& MakeSource(float length) {
        auto* s = GameObject::Create("Sound").AddComponent<AudioSource>();
        s->SetClip(AudioClip::Create("click", length));
        return *s;
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStopsItself) {
    AudioSource& s = MakeSource(0.5f);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    loop.Advance(250);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25f, 0.02f);
    // Brings the total to 490 ms, just short of the 500 ms clip; the next 20 ms pass its end.
    loop.Advance(240);
    EXPECT_TRUE(s.isPlaying());
    loop.Advance(20);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
    EXPECT_THAT(Events(), ElementsAre(AudioEvent::Play, AudioEvent::End));
    EXPECT_EQ(Scene::AudioPlayLog::Records().front().clip, "click");
    EXPECT_EQ(Scene::AudioPlayLog::Records().front().object, "Sound");
}

TEST_F(AudioSourceTest, LoopPauseStopAndMute) {
    AudioSource& s = MakeSource(0.5f);
    s.SetLoop(true);
    s.SetMute(true);
    // Out of range on purpose: the volume is limited to 1.
    s.SetVolume(3);
    EXPECT_EQ(s.volume(), 1.f);
    s.Play();
    // 1200 ms is two full rounds of the 0.5 s clip plus 0.2 s, so the time wraps and does not keep
    // growing. The rounds leave no End in the log.
    loop.Advance(1200);
    EXPECT_TRUE(s.isPlaying()) << "a muted looping source keeps playing";
    EXPECT_NEAR(s.time(), 0.2f, 0.02f);

    s.Pause();
    // Read after Pause, so the exact comparison below shows that a whole second of loop time
    // leaves the position alone.
    const float held = s.time();
    loop.Advance(1000);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), held);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
    s.UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(s.isPlaying());
    EXPECT_THAT(Events(),
                ElementsAre(AudioEvent::Play, AudioEvent::Pause, AudioEvent::UnPause, AudioEvent::Stop));
    EXPECT_TRUE(Scene::AudioPlayLog::Records().front().mute);
}

TEST_F(AudioSourceTest, DeactivationStopsAndAnInactiveSourceRefusesToPlay) {
    Core::LogCapture log;
    AudioSource& s = MakeSource(2.f);
    s.Play();
    // Deactivation ends the playback with a Stop event. The refused Play that follows leaves a
    // warning but no event, so the log ends up with just two entries.
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "disabled audio source"));

    s.gameObject().SetActive(true);
    s.SetClip(nullptr);
    s.Play();  // no clip: nothing to play
    EXPECT_FALSE(s.isPlaying());
    EXPECT_THAT(Events(), ElementsAre(AudioEvent::Play, AudioEvent::Stop));
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning) {
    AudioSource& s = MakeSource(1.f);
    s.Play();
    loop.Advance(600);
    // Without the restart the two 600 ms stretches would add up to 1.2 s and pass the end of the 1
    // s clip.
    s.Play();
    EXPECT_EQ(s.time(), 0.f);
    loop.Advance(600);
    EXPECT_TRUE(s.isPlaying());
}

// ------------------------------------------------------------------------------------------ particles

class ParticleTest : public SceneFixture {
protected:
    // The system is stopped and cleared before it is configured, so the settings go to one at
    // rest. The Callback stop action is what makes it send the stopped message these tests count.
    ParticleSystem& MakeSystem(GameObject& o, float duration, float lifetime) {
        auto* p = o.AddComponent<ParticleSystem>();
        p->Stop();
        p->Clear();
        p->SetLoop(false);
        p->SetDuration(duration);
        p->SetStartLifetime(lifetime);
        p->SetStopAction(Scene::ParticleStopAction::Callback);
        return *p;
    }
};

TEST_F(ParticleTest, PlaysForItsDurationAndLifetimeThenSaysItStopped) {
    GameObject& fx = GameObject::Create("Fx");
    auto* listener = fx.AddComponent<StopListener>();
    ParticleSystem& p = MakeSystem(fx, 1.0f, 0.5f);
    // Drops whatever the setup may have reported, so the counts below belong to this test's own
    // Play.
    listener->stoppedAt.clear();

    loop.RunFrame();
    p.Play();
    const double start = loop.Time();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_TRUE(p.isEmitting());
    loop.Advance(500);
    EXPECT_GT(p.particleCount(), 0);
    loop.Advance(520);
    EXPECT_FALSE(p.isEmitting()) << "emission ends after the main duration";
    EXPECT_TRUE(p.isPlaying()) << "the last particles still live";
    EXPECT_TRUE(listener->stoppedAt.empty());
    loop.Advance(500);
    EXPECT_FALSE(p.isPlaying());
    ASSERT_EQ(listener->stoppedAt.size(), 1u);
    // Emission lasts 1.0 s and the last particles live 0.5 s longer, so the message is due 1.5 s
    // after Play. It can only come on a frame, hence the tolerance of a sixtieth of a second.
    EXPECT_NEAR(listener->stoppedAt[0] - start, 1.5, 1.0 / 60 + 1e-9);
    loop.Advance(500);
    EXPECT_EQ(listener->stoppedAt.size(), 1u) << "once per play";
}

TEST_F(ParticleTest, StopAndClearWithChildrenEndsAtOnce) {
    GameObject& fx = GameObject::Create("Fx");
    GameObject& child = GameObject::Create("Spark", &fx.transform());
    auto* listener = fx.AddComponent<StopListener>();
    ParticleSystem& parent = MakeSystem(fx, 2.f, 1.f);
    ParticleSystem& spark = MakeSystem(child, 2.f, 1.f);
    parent.SetLoop(true);
    listener->stoppedAt.clear();

    parent.Play();
    EXPECT_TRUE(spark.isPlaying()) << "children play with it";
    loop.Advance(3000);
    EXPECT_TRUE(parent.isPlaying()) << "a looping system plays until stopped";

    parent.Stop();  // stops emitting; particles fade out over their lifetime
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(spark.isEmitting());
    // Shorter than the 1 s particle lifetime, so particles are still alive and it is Clear that
    // ends the system, not their natural fading.
    loop.Advance(300);
    parent.Clear();
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_FALSE(spark.isPlaying());
    EXPECT_EQ(parent.particleCount(), 0);
    // Stop followed by Clear counts as one ending, so the listener hears of it once.
    EXPECT_EQ(listener->stoppedAt.size(), 1u);

    // Play without children leaves the child alone.
    parent.Play(false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(spark.isPlaying());
}

TEST_F(ParticleTest, AnInactiveSystemDoesNotAdvance) {
    GameObject& fx = GameObject::Create("Fx");
    // With a lifetime of 0 no particle outlasts the emission, so the 1 s duration alone decides
    // when the system ends.
    ParticleSystem& p = MakeSystem(fx, 1.f, 0.f);
    p.Play();
    loop.Advance(400);
    fx.SetActive(false);
    // Twice the duration: had the system advanced while inactive, it would have finished and
    // isPlaying would be false below.
    loop.Advance(2000);
    fx.SetActive(true);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.4f, 0.02f);
}

TEST_F(ParticleTest, TemplatesCreateAndConfigureBothComponents) {
    GameObject& root = GameObject::Create("Root");
    Scene::InstanceContext context(root, root, nullptr);

    auto component = Scene::ComponentRegistry::Create("ParticleSystem");
    ASSERT_NE(component, nullptr);
    // The cast is unchecked, so it relies on the registry creating the type that belongs to this
    // name.
    auto& p = static_cast<ParticleSystem&>(*component);
    p.Deserialize(nlohmann::json::parse(R"({"duration": 0.8, "loop": false, "startLifetime": 0.4,
        "emissionRate": 25, "startColor": "#ff000080", "stopAction": "Callback",
        "colorOverLifetime": {"min": [1, 1, 1, 0], "max": "#ffffff"}})"),
                  context);
    EXPECT_FLOAT_EQ(p.duration(), 0.8f);
    EXPECT_FALSE(p.loop());
    EXPECT_FLOAT_EQ(p.startLifetime(), 0.4f);
    EXPECT_FLOAT_EQ(p.emissionRate(), 25);
    EXPECT_FLOAT_EQ(p.startColor().r, 1);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p.startColor().a, 128 / 255.f, 1e-6f);
    EXPECT_EQ(p.stopAction(), Scene::ParticleStopAction::Callback);
    // Giving the colorOverLifetime key is enough to switch the feature on. Its two ends also show
    // both accepted colour forms, a number array and a hex string.
    EXPECT_TRUE(p.colorOverLifetimeEnabled());
    EXPECT_EQ(p.colorOverLifetime().min.a, 0.f);
    EXPECT_THROW(p.Deserialize(nlohmann::json::parse(R"({"stopAction": "Destroy"})"), context),
                 Scene::TemplateError);
    // A misspelt key is an error and is not silently ignored, so a typing mistake in a template
    // surfaces when it is read.
    EXPECT_THROW(p.Deserialize(nlohmann::json::parse(R"({"durration": 1})"), context), Scene::TemplateError);

    auto audio = Scene::ComponentRegistry::Create("AudioSource");
    ASSERT_NE(audio, nullptr);
    auto& s = static_cast<AudioSource&>(*audio);
    s.Deserialize(nlohmann::json::parse(R"({"loop": true, "volume": 0.5})"), context);
    EXPECT_TRUE(s.loop());
    EXPECT_FLOAT_EQ(s.volume(), 0.5f);
    // A clip needs the template's file system to load from.
    EXPECT_THROW(s.Deserialize(nlohmann::json::parse(R"({"clip": "Assets/Asset/Audios/vbr.mp3"})"), context),
                 Scene::TemplateError);
}

#pragma once
// AudioSource: plays a clip. Headless: nothing is heard; the source keeps its playback time on the main
// loop's unscaled clock and stops by itself at the clip's end unless it loops. Every play, stop, pause,
// unpause and natural end goes to the process-wide AudioPlayLog (tests and the host's event log read it).
//
// Deactivating the object (or disabling the source) stops it, as a pooled source returned to its pool is.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/scene/AudioClip.h"
#include "platform/scene/Component.h"

namespace Scene {

enum class AudioEvent {
    Play,  // started (or restarted) from the beginning
    Stop,  // stopped by a call (or by deactivation)
    Pause,
    UnPause,
    End,  // reached the clip's end without looping
};

const char* ToString(AudioEvent event);

struct AudioPlayRecord {
    AudioEvent event = AudioEvent::Play;
    std::string clip;    // the clip's name
    std::string path;    // the clip's asset path ("" for clips made in code)
    std::string object;  // the source's object name
    double time = 0;     // unscaled seconds of the loop when it happened
    float volume = 1;
    bool loop = false;
    bool mute = false;
};

class AudioPlayLog {
public:
    // The records since the last Clear (at most the latest 4096).
    static const std::vector<AudioPlayRecord>& Records();
    static void Clear();
    // Called for every record as it happens, while the subscription holds it (a record goes to the
    // observers registered when it was made). An empty function registers nothing.
    [[nodiscard]] static Core::Subscription AddObserver(std::function<void(const AudioPlayRecord&)> observer);

private:
    friend class AudioSource;
    static void Add(AudioPlayRecord record);
};

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // Plays the clip from its start (again, when it already plays). Without a clip nothing happens; on an
    // inactive object it is refused with a warning.
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    // Playback position in seconds (0 when stopped).
    float time() const;
    // Moves the playback position (clamped to the clip).
    void SetTime(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }

    void Update() override;
    void OnDisable() override;

    // Fields: "clip" (asset path, loaded through the template's file system), "loop", "volume", "mute".
    void Deserialize(const nlohmann::json& fields, const InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    enum class State { Stopped, Playing, Paused };
    // Brings the position up to the loop's clock; ends a finished clip.
    void Advance() const;
    void Record(AudioEvent event) const;
    static int64_t Now();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    mutable State state_ = State::Stopped;
    mutable int64_t positionUs_ = 0;
    mutable int64_t lastNowUs_ = 0;
};

}  // namespace Scene

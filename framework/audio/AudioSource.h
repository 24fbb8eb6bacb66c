#pragma once
// AudioSource: plays a clip on its object (headless: it keeps the play state and position a renderer
// or mixer would read). A non-looping source stops by itself once its clip's length has played; a
// looping one wraps. The position advances in game time while playing and not paused.
#include <memory>

#include "framework/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace Norvik::Extra::Audio {

class AudioSource : public Scene::Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void SetVolume(float v);
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    bool mute() const { return mute_; }
    void SetMute(bool v) { mute_ = v; }

    // From the start of the clip (nothing without a clip).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return time_; }
    // Number of Play calls (tests and dumps count them).
    int playCount() const { return playCount_; }

    void Update() override;
    void DumpFields(std::string& out) const override;

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    int playCount_ = 0;
};

}  // namespace Norvik::Extra::Audio

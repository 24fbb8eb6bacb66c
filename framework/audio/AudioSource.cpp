/*
 * Tracks the play state and position of a clip in game time. Play rewinds and starts, Update adds
 * each frame's delta, and reaching the clip's length either wraps the position or goes through
 * Stop. Pausing is a flag on top of playing, so UnPause resumes from the kept position.
 */
#include "framework/audio/AudioSource.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/loop/MainLoop.h"

namespace Norvik::Extra::Audio {

void AudioSource::SetVolume(float v) {
    volume_ = Core::Mathf::Clamp01(v);
}

void AudioSource::Play() {
    if (!clip_) {
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_) {
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Update() {
    if (!playing_ || paused_ || !clip_) {
        return;
    }
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    time_ += loop != nullptr ? loop->DeltaTime() : 0.f;
    const float length = clip_->length();
    if (time_ < length) {
        return;
    }
    if (loop_ && length > 0) {
        // Keeps the overshoot: at 2.1 s into a 2 s clip the position becomes 0.1. A zero-length
        // clip stops instead, as fmod by 0 gives NaN.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

void AudioSource::DumpFields(std::string& out) const {
    out += " clip=" + (clip_ ? clip_->name() : std::string("none"));
    out += " volume=" + Core::ToString(volume_, "0.##");
    if (loop_) {
        out += " loop";
    }
    if (mute_) {
        out += " mute";
    }
    out += isPlaying() ? " playing" : paused_ ? " paused" : " stopped";
}

}  // namespace Norvik::Extra::Audio

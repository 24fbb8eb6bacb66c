/*
 * Keeps an emitter's playback time and works out from it whether the system is playing, emitting
 * or finished. Play, Stop and Clear go through ForEach, which runs the matching One method on each
 * chosen system. State is brought up to date lazily: Update, the queries and the One methods call
 * Advance first, which adds the elapsed game time and calls End once the last particle must be
 * dead. So even a const query can stop the system and send the stopped message.
 */
#include "platform/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/loop/MainLoop.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneDump.h"

namespace Scene {

namespace {

// Rounds to the nearest microsecond, as truncating would lose one on floats just under their
// value: 0.7f gives 699999.988, stored as 700000.
int64_t Us(float seconds) {
    return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
}

template <class Fn>
void ForEach(ParticleSystem& self, bool withChildren, Fn fn) {
    fn(self);
    if (!withChildren) {
        return;
    }
    for (ParticleSystem* p : self.gameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (p != &self) {
            fn(*p);
        }
    }
}

}  // namespace

int64_t ParticleSystem::Now() {
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    return loop != nullptr ? loop->Now(Loop::TimeKind::Game) : 0;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& p) { p.PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& p) { p.StopOne(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& p) { p.ClearOne(); });
}

void ParticleSystem::PlayOne() {
    // Settles the old play first: one that has run out by now ends here and can start again,
    // instead of counting as still playing.
    Advance();
    if (state_ == State::Playing) {
        return;
    }
    state_ = State::Playing;
    timeUs_ = 0;
    lastNowUs_ = Now();
    stopAtUs_ = -1;
    clearedAtUs_ = -1;
}

void ParticleSystem::StopOne() {
    Advance();
    if (state_ != State::Playing) {
        return;
    }
    state_ = State::Stopping;
    // A late Stop must not move the last birth: with a duration of 5 s and a Stop at 7 s, emission
    // still ended at 5 s.
    stopAtUs_ = std::min(timeUs_, EmitEndUs());
    Advance();  // nothing alive: it ends now
}

void ParticleSystem::ClearOne() {
    Advance();
    if (state_ == State::Stopped) {
        return;
    }
    clearedAtUs_ = timeUs_;
    Advance();
}

int64_t ParticleSystem::EmitEndUs() const {
    if (stopAtUs_ >= 0) {
        return stopAtUs_;
    }
    // A looping system gets a far-off end, kept well below the maximum so that Advance can add a
    // lifetime without overflow.
    return loop_ ? INT64_MAX / 4 : Us(duration_);
}

void ParticleSystem::Advance() const {
    if (state_ == State::Stopped) {
        return;
    }
    const int64_t now = Now();
    if (gameObject().activeInHierarchy()) {
        timeUs_ += now - lastNowUs_;
    }
    // Moved on even while inactive, so that the inactive span is not added later.
    lastNowUs_ = now;
    // The last particle dies one lifetime after the last birth, unless they were all cleared after it.
    const int64_t lastBirth = EmitEndUs();
    const bool noneBorn = emissionRate_ <= 0 || startLifetime_ <= 0 || clearedAtUs_ >= lastBirth;
    // With duration and lifetime both 5 s, the end is 10 s. A Clear at 6 s brings it to 6 s, but a
    // Clear at 3 s leaves it at 10 s, as births go on until 5 s.
    const int64_t end = noneBorn ? std::max(lastBirth, clearedAtUs_) : lastBirth + Us(startLifetime_);
    if (timeUs_ >= end) {
        End();
    }
}

void ParticleSystem::End() const {
    // Set before the message goes out, so a handler sees a stopped system and can call Play on it.
    state_ = State::Stopped;
    if (stopAction_ == ParticleStopAction::Callback && !ending_) {
        ending_ = true;
        gameObject().SendMessage(kStoppedMessage);
        ending_ = false;
    }
}

bool ParticleSystem::isPlaying() const {
    Advance();
    return state_ != State::Stopped;
}

bool ParticleSystem::isEmitting() const {
    Advance();
    // The state stays Playing while the last particles fade after the duration, so the time is
    // checked too.
    return state_ == State::Playing && timeUs_ < EmitEndUs();
}

float ParticleSystem::time() const {
    Advance();
    return static_cast<float>(static_cast<double>(timeUs_) / 1e6);
}

int ParticleSystem::particleCount() const {
    Advance();
    if (state_ == State::Stopped) {
        return 0;
    }
    // Born in (max(cleared, now - lifetime), min(now, last birth)].
    const int64_t from = std::max(clearedAtUs_, timeUs_ - Us(startLifetime_));
    const int64_t to = std::min(timeUs_, EmitEndUs());
    if (to <= from) {
        return 0;
    }
    // Looping at 10 per second with a 5 s lifetime, the window at 7 s runs from 2 s to 7 s, which
    // gives 50.
    return static_cast<int>(std::floor(static_cast<double>(to - from) / 1e6 * emissionRate_));
}

void ParticleSystem::OnEnable() {
    // Drops the time since the last Advance, so it does not count as playback.
    lastNowUs_ = Now();
    if (playOnAwake_ && state_ == State::Stopped) {
        PlayOne();
    }
}

void ParticleSystem::Update() {
    Advance();
}

void ParticleSystem::Deserialize(const nlohmann::json& fields, const InstanceContext& /*context*/) {
    Fields::RequireOnly(fields,
                        {"duration", "loop", "startLifetime", "startColor", "emissionRate", "playOnAwake",
                         "stopAction", "colorOverLifetime"},
                        "ParticleSystem");
    SetDuration(Fields::ReadFloat(fields, "duration", duration_));
    loop_ = Fields::ReadBool(fields, "loop", loop_);
    SetStartLifetime(Fields::ReadFloat(fields, "startLifetime", startLifetime_));
    startColor_ = Fields::ReadColor(fields, "startColor", startColor_);
    SetEmissionRate(Fields::ReadFloat(fields, "emissionRate", emissionRate_));
    playOnAwake_ = Fields::ReadBool(fields, "playOnAwake", playOnAwake_);
    // A missing stopAction resets to None, whereas the other settings fall back to their current
    // value.
    const std::string action = Fields::ReadString(fields, "stopAction", "None");
    if (action == "Callback") {
        stopAction_ = ParticleStopAction::Callback;
    } else if (action == "None") {
        stopAction_ = ParticleStopAction::None;
    } else {
        throw TemplateError("ParticleSystem: stopAction must be \"None\" or \"Callback\", not \"" + action +
                            "\"");
    }
    if (auto it = fields.find("colorOverLifetime"); it != fields.end() && !it->is_null()) {
        Fields::RequireOnly(*it, {"min", "max"}, "ParticleSystem.colorOverLifetime");
        ParticleColors colors;
        colors.min = Fields::ReadColor(*it, "min", colors.min);
        // Without a max the range takes min at both ends, a constant colour.
        colors.max = Fields::ReadColor(*it, "max", colors.min);
        SetColorOverLifetime(colors);
    }
}

void ParticleSystem::DumpFields(std::string& out) const {
    SceneDump::Field(out, "playing", isPlaying() ? "true" : "false");
    SceneDump::Field(out, "duration", SceneDump::Number(duration_));
    SceneDump::Field(out, "startColor", SceneDump::Colour(startColor_));
    if (colorOverLifetimeEnabled_) {
        SceneDump::Field(
            out, "colorOverLifetime",
            SceneDump::Colour(colorOverLifetime_.min) + ".." + SceneDump::Colour(colorOverLifetime_.max));
    }
}

}  // namespace Scene

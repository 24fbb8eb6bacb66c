#pragma once
// ParticleSystem: an effect's particle emitter. Headless: no particle is simulated; the system keeps its
// playback time on the loop's game time and knows what a renderer would need (colours, rate, lifetime).
//
// Timeline of one play, with D the main duration and L the start lifetime:
//   emitting from Play until D (for ever when looping) or until Stop;
//   isPlaying from Play until the last particle has died: D + L after Play, or L after Stop;
//   then it is stopped, and with stop action Callback the message "OnParticleSystemStopped" goes to the
//   components of its object (OnMessage). Clear removes the living particles, so a stopped system with
//   nothing left to show ends (and sends the message) at once.
// A system on an inactive object does not advance.

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Scene {

enum class ParticleStopAction {
    None,
    Callback,  // send kStoppedMessage when the system has stopped
};

// A colour range: both ends equal for a constant colour; min to max over a particle's life.
struct ParticleColors {
    Core::Color min{1, 1, 1, 1};
    Core::Color max{1, 1, 1, 1};
};

class ParticleSystem : public Component {
public:
    static constexpr const char* kStoppedMessage = "OnParticleSystemStopped";

    // Starts (or resumes emitting) this system and, by default, the systems of its active descendants.
    void Play(bool withChildren = true);
    // Stops emitting; living particles fade out over their lifetime.
    void Stop(bool withChildren = true);
    // Removes the living particles.
    void Clear(bool withChildren = true);

    bool isPlaying() const;
    bool isEmitting() const;
    bool isStopped() const { return !isPlaying(); }
    // Seconds since Play (0 before the first play).
    float time() const;
    // Particles alive now, from the emission rate and lifetime (an estimate: nothing is simulated).
    int particleCount() const;

    // Main settings.
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds > 0 ? seconds : 0; }
    const Core::Color& startColor() const { return startColor_; }
    void SetStartColor(const Core::Color& c) { startColor_ = c; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    ParticleStopAction stopAction() const { return stopAction_; }
    void SetStopAction(ParticleStopAction a) { stopAction_ = a; }
    // Emission: particles per second.
    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond) { emissionRate_ = perSecond > 0 ? perSecond : 0; }
    // Colour over lifetime (setting it turns the module on).
    bool colorOverLifetimeEnabled() const { return colorOverLifetimeEnabled_; }
    void SetColorOverLifetimeEnabled(bool v) { colorOverLifetimeEnabled_ = v; }
    const ParticleColors& colorOverLifetime() const { return colorOverLifetime_; }
    void SetColorOverLifetime(const ParticleColors& colors) {
        colorOverLifetime_ = colors;
        colorOverLifetimeEnabled_ = true;
    }

    void OnEnable() override;
    void Update() override;

    // Fields: "duration", "loop", "startLifetime", "startColor", "emissionRate", "playOnAwake",
    // "stopAction" ("None" | "Callback"), "colorOverLifetime" ({"min": colour, "max": colour}).
    void Deserialize(const nlohmann::json& fields, const InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    enum class State { Stopped, Playing, Stopping };
    void PlayOne();
    void StopOne();
    void ClearOne();
    // Brings the time up to the loop's clock; may end the play.
    void Advance() const;
    void End() const;
    int64_t EmitEndUs() const;  // when emission stops (time since Play)
    static int64_t Now();

    float duration_ = 5;
    bool loop_ = true;
    float startLifetime_ = 5;
    Core::Color startColor_{1, 1, 1, 1};
    float emissionRate_ = 10;
    bool playOnAwake_ = true;
    ParticleStopAction stopAction_ = ParticleStopAction::None;
    bool colorOverLifetimeEnabled_ = false;
    ParticleColors colorOverLifetime_;

    mutable State state_ = State::Stopped;
    mutable int64_t timeUs_ = 0;  // since Play
    mutable int64_t lastNowUs_ = 0;
    mutable int64_t stopAtUs_ = -1;     // time of Stop (-1: not stopped by a call)
    mutable int64_t clearedAtUs_ = -1;  // particles born before this are gone
    mutable bool ending_ = false;       // guards the stopped message against re-entry
};

}  // namespace Scene

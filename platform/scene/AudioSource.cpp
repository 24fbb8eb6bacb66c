/*
 * Simulates clip playback by time alone and records each change of playback state in a
 * process-wide log. A source has no timer of its own: it stores a position and the clock reading
 * at which that position was valid, and most operations first add the time passed since then. That
 * catch-up step also wraps looping clips and detects the natural end, so even a const query can
 * change the state and write a record. Records go into a bounded list and then to the observers.
 */
#include "platform/scene/AudioSource.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/Template.h"

namespace Scene {

namespace {

constexpr size_t kMaxRecords = 4096;

// Ids start at 1 and are not reused within the log, so an old subscription cannot remove a later
// observer.
struct LogState {
    std::vector<AudioPlayRecord> records;
    std::map<uint64_t, std::function<void(const AudioPlayRecord&)>> observers;
    uint64_t nextId = 1;

    void RemoveObserver(uint64_t id) { observers.erase(id); }
};

// Shared, so that observer subscriptions can tell when static teardown has taken the log.
const std::shared_ptr<LogState>& StorePtr() {
    static const std::shared_ptr<LogState> state = std::make_shared<LogState>();
    return state;
}
LogState& Store() {
    return *StorePtr();
}

int64_t ClipUs(const AudioClip& clip) {
    return static_cast<int64_t>(static_cast<double>(clip.length()) * 1e6);
}

}  // namespace

const char* ToString(AudioEvent event) {
    switch (event) {
        case AudioEvent::Play:
            return "play";
        case AudioEvent::Stop:
            return "stop";
        case AudioEvent::Pause:
            return "pause";
        case AudioEvent::UnPause:
            return "unpause";
        case AudioEvent::End:
            return "end";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// ------------------------------------------------------------------------------------- AudioPlayLog

const std::vector<AudioPlayRecord>& AudioPlayLog::Records() {
    return Store().records;
}

void AudioPlayLog::Clear() {
    Store().records.clear();
}

Core::Subscription AudioPlayLog::AddObserver(std::function<void(const AudioPlayRecord&)> observer) {
    if (!observer) {
        return {};
    }
    const std::shared_ptr<LogState>& s = StorePtr();
    const uint64_t id = s->nextId++;
    s->observers.emplace(id, std::move(observer));
    return Core::Subscription::Of<&LogState::RemoveObserver>(s, id);
}

void AudioPlayLog::Add(AudioPlayRecord record) {
    LogState& s = Store();
    // At 4096 records the oldest 2048 go in one step, so the costly shift of the vector happens
    // once in many additions. The new record then makes 2049.
    if (s.records.size() >= kMaxRecords) {
        s.records.erase(s.records.begin(),
                        s.records.begin() + kMaxRecords / 2);  // a long run keeps the latest
    }
    s.records.push_back(record);
    // Copy: an observer may remove itself.
    auto observers = s.observers;
    // The record is already stored, so an observer that reads Records() finds it there. Observers
    // run in order of registration, since the map is sorted by id.
    for (auto& [id, fn] : observers) {
        fn(record);
    }
}

// -------------------------------------------------------------------------------------- AudioSource

int64_t AudioSource::Now() {
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    return loop != nullptr ? loop->Now(Loop::TimeKind::Unscaled) : 0;
}

void AudioSource::Record(AudioEvent event) const {
    AudioPlayRecord r;
    r.event = event;
    if (clip_) {
        r.clip = clip_->name();
        r.path = clip_->path();
    }
    r.object = gameObject().name();
    r.time = static_cast<double>(Now()) / 1e6;
    r.volume = volume_;
    r.loop = loop_;
    r.mute = mute_;
    AudioPlayLog::Add(std::move(r));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) {
        return;
    }
    // Stops before the clip is replaced, so the stop record still names the old clip.
    if (state_ != State::Stopped) {
        Stop();
    }
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) {
        return;
    }
    if (!gameObject().activeInHierarchy() || !enabled()) {
        Core::Log::Warning("AudioSource: cannot play a disabled audio source (" + gameObject().name() + ")");
        return;
    }
    // Playing again while already playing, or while paused, restarts at 0 and writes a new play
    // record without a stop record between them.
    state_ = State::Playing;
    positionUs_ = 0;
    lastNowUs_ = Now();
    Record(AudioEvent::Play);
}

void AudioSource::Stop() {
    // Catches up first: a clip that ran out since the last update is recorded as End, and the
    // check below then leaves out a Stop record.
    Advance();
    if (state_ == State::Stopped) {
        return;
    }
    state_ = State::Stopped;
    positionUs_ = 0;
    Record(AudioEvent::Stop);
}

void AudioSource::Pause() {
    // Adds the time played up to now; once the state is Paused, Advance() no longer moves the
    // position.
    Advance();
    if (state_ != State::Playing) {
        return;
    }
    state_ = State::Paused;
    Record(AudioEvent::Pause);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) {
        return;
    }
    state_ = State::Playing;
    // Restarts the measurement here, so the paused span is not counted as playback.
    lastNowUs_ = Now();
    Record(AudioEvent::UnPause);
}

// Const because the queries call it; the playback fields it changes are mutable. Does nothing
// unless the source is playing.
void AudioSource::Advance() const {
    if (state_ != State::Playing || !clip_) {
        return;
    }
    const int64_t now = Now();
    positionUs_ += now - lastNowUs_;
    lastNowUs_ = now;
    const int64_t length = ClipUs(*clip_);
    if (positionUs_ < length) {
        return;
    }
    // A late update may pass the end by several lengths, and the remainder keeps the phase: in a 2
    // s clip, 1.9 s plus 2.3 s elapsed gives 4.2 s, which becomes 0.2 s. A zero-length clip ends
    // even when looping, which also avoids a remainder by zero.
    if (loop_ && length > 0) {
        positionUs_ %= length;
        return;
    }
    // The state changes before the record goes out, so an observer that asks isPlaying() sees a
    // stopped source and cannot trigger a second End.
    state_ = State::Stopped;
    positionUs_ = 0;
    Record(AudioEvent::End);
}

bool AudioSource::isPlaying() const {
    Advance();
    return state_ == State::Playing;
}

float AudioSource::time() const {
    Advance();
    return static_cast<float>(static_cast<double>(positionUs_) / 1e6);
}

void AudioSource::SetTime(float seconds) {
    // Moves the clock reading up to now first; otherwise time already played would be added to the
    // new position at the next advance.
    Advance();
    const int64_t length = clip_ ? ClipUs(*clip_) : 0;
    positionUs_ = std::clamp<int64_t>(static_cast<int64_t>(static_cast<double>(seconds) * 1e6), 0, length);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
}

// Advancing on each update lets a clip's end be recorded even when nobody queries the source.
void AudioSource::Update() {
    Advance();
}

void AudioSource::OnDisable() {
    if (state_ != State::Stopped) {
        Stop();
    }
}

void AudioSource::Deserialize(const nlohmann::json& fields, const InstanceContext& context) {
    Fields::RequireOnly(fields, {"clip", "loop", "volume", "mute"}, "AudioSource");
    // The current value serves as the default, so a missing field leaves the setting as it is.
    loop_ = Fields::ReadBool(fields, "loop", loop_);
    SetVolume(Fields::ReadFloat(fields, "volume", volume_));
    mute_ = Fields::ReadBool(fields, "mute", mute_);
    const std::string path = Fields::ReadString(fields, "clip", "");
    if (!path.empty()) {
        // The clip is read through the file system of the template being instantiated, so a
        // context without a source template, or a template without a file system, cannot name a
        // clip.
        App::VirtualFileSystem* fs = context.source() != nullptr ? context.source()->fileSystem() : nullptr;
        if (fs == nullptr) {
            throw TemplateError("AudioSource: clip '" + path +
                                "' needs a template loaded through a file system");
        }
        Core::Result<std::shared_ptr<const AudioClip>> clip = AudioClip::Load(*fs, path);
        if (!clip.ok()) {
            throw TemplateError("AudioSource: " + clip.status().message());
        }
        clip_ = *std::move(clip);
    }
}

void AudioSource::DumpFields(std::string& out) const {
    SceneDump::Field(out, "clip", clip_ ? clip_->name() : "none");
    // isPlaying() advances playback, so a dump can itself record the End of a finished clip.
    SceneDump::Field(out, "playing", isPlaying() ? "true" : "false");
    if (loop_) {
        SceneDump::Field(out, "loop", "true");
    }
    if (mute_) {
        SceneDump::Field(out, "mute", "true");
    }
    SceneDump::Field(out, "volume", SceneDump::Number(volume_));
}

}  // namespace Scene

#pragma once
// AudioClip: a loaded sound file. Nothing is decoded (nothing plays here); the clip knows its name and
// its length, read from the MPEG audio frames of the file.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Norvik::Extra::Audio {

class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    // The clip of an MP3 file's bytes: its length is the sum of its frames' durations (an ID3v2 tag and
    // an encoder's information frame are skipped). nullopt when no audio frame is found.
    static std::shared_ptr<const AudioClip> FromMp3(std::string name, std::string_view bytes);
    // The length in seconds of an MP3 file's bytes, or nullopt.
    static std::optional<double> Mp3Length(std::string_view bytes);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return length_; }

private:
    std::string name_;
    float length_ = 0;
};

}  // namespace Norvik::Extra::Audio

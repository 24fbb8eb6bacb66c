#pragma once
// AudioClip: a loaded sound. Headless: nothing is decoded; the clip knows its name and its length, read
// from the file's MPEG frame headers (see Mp3Info). Immutable and shared between sources.

#include <memory>
#include <string>
#include <string_view>

namespace App {
class VirtualFileSystem;
}

namespace Scene {

class AudioClip {
public:
    // Loads a clip by asset path through the file system. nullptr when the file is missing or holds no
    // MPEG audio; *error (when given) then says why. Logs nothing: callers decide what a missing sound means.
    static std::shared_ptr<const AudioClip> Load(const App::VirtualFileSystem& fileSystem,
                                                 std::string_view path, std::string* error = nullptr);
    // A clip from file bytes; path names it (the name is its file name without folder and suffix).
    static std::shared_ptr<const AudioClip> FromBytes(std::string_view path, std::string_view bytes,
                                                      std::string* error = nullptr);
    // A clip of a given length without a file (for tests and generated sounds).
    static std::shared_ptr<const AudioClip> Create(std::string name, float lengthSeconds,
                                                   int frequency = 44100, int channels = 2);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    float length() const { return length_; }  // seconds
    int64_t samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

private:
    AudioClip() = default;
    std::string name_;
    std::string path_;
    float length_ = 0;
    int64_t samples_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
};

}  // namespace Scene

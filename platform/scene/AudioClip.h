#pragma once
// AudioClip: a loaded sound. Headless: nothing is decoded; the clip knows its name and its length, read
// from the file's MPEG frame headers (see Mp3Info). Immutable and shared between sources.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Status.h"

namespace App {
class VirtualFileSystem;
}

namespace Scene {

class AudioClip {
public:
    // Loads a clip by asset path through the file system. Fails as the file system does when the file
    // is missing, and with InvalidArgument when it holds no MPEG audio. Logs nothing: callers decide what
    // a missing sound means.
    static Core::Result<std::shared_ptr<const AudioClip>> Load(const App::VirtualFileSystem& fileSystem,
                                                               std::string_view path);
    // A clip from file bytes; path names it (the name is its file name without folder and suffix).
    static Core::Result<std::shared_ptr<const AudioClip>> FromBytes(std::string_view path,
                                                                    std::string_view bytes);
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

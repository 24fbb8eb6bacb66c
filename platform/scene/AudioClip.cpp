/*
 * Builds immutable audio clip descriptions, either from the header information of MP3 bytes or
 * from values given in code. Loading by path reads the file and passes its bytes on to the parsing
 * step, which adds the clip's path to any error.
 */
#include "platform/scene/AudioClip.h"

#include "platform/app/VirtualFileSystem.h"
#include "platform/scene/Mp3Info.h"

namespace Scene {

namespace {
// The suffix is looked for in the file name only, so dots in folders don't matter.
// "Audio/hit.v2.mp3" gives "hit.v2", while a name whose only dot comes first, such as ".mp3", is
// kept whole.
std::string NameOf(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}
}  // namespace

Core::Result<std::shared_ptr<const AudioClip>> AudioClip::Load(const App::VirtualFileSystem& fileSystem,
                                                               std::string_view path) {
    Core::Result<std::string> asset = fileSystem.LoadBytes(path);
    if (!asset.ok()) {
        return asset.status();
    }
    return FromBytes(path, *asset);
}

Core::Result<std::shared_ptr<const AudioClip>> AudioClip::FromBytes(std::string_view path,
                                                                    std::string_view bytes) {
    Core::Result<Mp3Info> info = Mp3Info::Read(bytes);
    if (!info.ok()) {
        return Core::Status(info.status().kind(),
                            "audio clip '" + std::string(path) + "': " + info.status().message());
    }
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = NameOf(path);
    clip->path_ = std::string(path);
    clip->length_ = static_cast<float>(info->seconds);
    clip->samples_ = info->samples;
    clip->frequency_ = info->sampleRate;
    clip->channels_ = info->channels;
    return std::shared_ptr<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency,
                                                   int channels) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    // Zero, negative and NaN lengths all become 0.
    clip->length_ = lengthSeconds > 0 ? lengthSeconds : 0;
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    // Computed in double and truncated: 1.5 s at 44100 Hz gives 66150 samples.
    clip->samples_ = static_cast<int64_t>(static_cast<double>(clip->length_) * frequency);
    return clip;
}

}  // namespace Scene

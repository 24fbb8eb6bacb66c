#include "platform/scene/AudioClip.h"

#include "platform/app/VirtualFileSystem.h"
#include "platform/scene/Mp3Info.h"

namespace Scene {

namespace {
std::string NameOf(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const App::VirtualFileSystem& fileSystem,
                                                 std::string_view path, std::string* error) {
    App::AssetBytes asset = fileSystem.LoadBytes(path);
    if (!asset.Ok()) {
        if (error != nullptr) {
            *error = asset.error;
        }
        return nullptr;
    }
    return FromBytes(path, asset.bytes, error);
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string_view path, std::string_view bytes,
                                                      std::string* error) {
    std::string why;
    std::optional<Mp3Info> info = Mp3Info::Read(bytes, &why);
    if (!info) {
        if (error != nullptr) {
            *error = "audio clip '" + std::string(path) + "': " + why;
        }
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = NameOf(path);
    clip->path_ = std::string(path);
    clip->length_ = static_cast<float>(info->seconds);
    clip->samples_ = info->samples;
    clip->frequency_ = info->sampleRate;
    clip->channels_ = info->channels;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency,
                                                   int channels) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = lengthSeconds > 0 ? lengthSeconds : 0;
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    clip->samples_ = static_cast<int64_t>(static_cast<double>(clip->length_) * frequency);
    return clip;
}

}  // namespace Scene

#pragma once
// MusicInfo: one music track: the last volume set for it, its path and its pooled source (which may
// be absent, or gone once the service quit).
#include <string>

#include "platform/scene/AudioSource.h"
#include "platform/scene/Object.h"

namespace Norvik::Extra::Audio {

struct MusicInfo {
    float Volume = 0;
    std::string FullPath;
    Scene::Ref<Scene::AudioSource> Source;

    MusicInfo() = default;
    MusicInfo(float volume, std::string fullPath, Scene::AudioSource* source)
        : Volume(volume), FullPath(std::move(fullPath)), Source(source) {}
};

}  // namespace Norvik::Extra::Audio

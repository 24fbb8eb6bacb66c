#pragma once
// IAudioInternal: the audio service's start and quit, and the switch notifications of the extra-data
// service (which the audio service ignores: it reads the switches at each call).
#include <optional>

#include "platform/app/ServiceProvider.h"
#include "platform/async/Task.h"

namespace Norvik::Extra::Audio {

class IAudioInternal {
public:
    virtual ~IAudioInternal() = default;
    // Creates the source root and resolves the file system. Completes with no error, or with
    // "AudioManager Error On Start" (code 406).
    virtual Async::Task<std::optional<App::StartError>> Start() = 0;
    // Releases clips and sources; later sounds and music do nothing.
    virtual void Quit() = 0;
    virtual void SetSound(bool mute, float volume) = 0;
    virtual void SetMusic(bool mute, float volume) = 0;
};

}  // namespace Norvik::Extra::Audio

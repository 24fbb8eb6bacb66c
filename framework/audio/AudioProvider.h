#pragma once
// AudioProvider: registers IAudio (AudioManager, a singleton) with the alias IAudioInternal as
// "Norvik.AudioManager"; a failed start completes as failed with "AudioManager Error On Start", 406.
#include "framework/audio/AudioManager.h"
#include "framework/extra/ManagerProvider.h"

namespace Norvik::Extra::Audio {

class AudioProvider : public ManagerProvider<IAudio, IAudioInternal, AudioManager> {
public:
    AudioProvider() : ManagerProvider("Norvik.AudioManager") {}
};

}  // namespace Norvik::Extra::Audio

#pragma once
// AudioExtends: the mp3 shortcuts of IAudio.
#include <string>

#include "framework/audio/IAudio.h"

namespace Norvik::Extra::Audio {

class AudioExtends {
public:
    static void SimplePlaySound_Mp3(IAudio& audio, const std::string& audioName, int32_t delayMs) {
        audio.SimplePlaySound(audioName, delayMs, "mp3");
    }
    static void SimplePlayMusic_Mp3(IAudio& audio, const std::string& audioName, float volume) {
        audio.SimplePlayMusic(audioName, volume, "mp3");
    }
};

}  // namespace Norvik::Extra::Audio

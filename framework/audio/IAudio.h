#pragma once
// IAudio: one-shot sounds and looping music tracks, loaded by path through the virtual file system.
//
// Sounds are named without folder and suffix ("click"); the "Simple" forms build
// base path + name + "." + suffix. StopSound and the "Simple" overlay forms take the name with its
// suffix ("open.mp3"). Volumes are audio source levels (0..1), durations seconds, delays milliseconds.
// Sounds and music obey the sound and music switches of IExtraData, read at each call.
// Main thread only.
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace Norvik::Extra::Audio {

class IAudio {
public:
    virtual ~IAudio() = default;
    // Preloads the clips of those full paths.
    virtual Async::Task<> PreLoad(std::vector<std::string> fullNames) = 0;
    // Sets the base path, then preloads base path + name for each name (no suffix is added).
    virtual Async::Task<> PreLoad(std::string basePath, std::vector<std::string> names) = 0;
    virtual void SetLoadBasePath(const std::string& basePath) = 0;
    virtual void SimplePlaySound(const std::string& name, int32_t delay, const std::string& suffix) = 0;
    // Starts a one-shot sound after delay ms of game time; returns at once.
    virtual void PlaySound(const std::string& audioFullPath, int32_t delay) = 0;
    // Stops and releases the sound playing under base path + name.
    virtual void StopSound(const std::string& name) = 0;
    virtual void StopAllSound() = 0;
    // Sets (duration 0) or fades one track's volume.
    virtual Async::Task<> SetMusicVolume(std::string fullPath, float mainMusicVolume, float duration) = 0;
    virtual void SimplePlayMusic(const std::string& name, float volume, const std::string& suffix) = 0;
    // Makes the track the current main music (an empty path only ends the current one).
    virtual void PlayMusic(const std::string& fullPath, float volume) = 0;
    virtual void PauseMusic() = 0;
    // Resumes every music source; true when there was one.
    virtual bool TryUnpauseMusic() = 0;
    virtual void SimpleOverlyingMusic(const std::string& name, float mainMusicVolume, float musicVolume,
                                      float duration) = 0;
    // A second looping track over the main one, which fades to mainMusicVolume.
    virtual void OverlyingMusic(const std::string& fullPath, float mainMusicVolume, float musicVolume,
                                float duration) = 0;
    virtual void SimpleStopOverlyingMusic(const std::string& name, float mainMusicVolume, float duration) = 0;
    virtual void StopOverlyingMusic(const std::string& fullPath, float mainMusicVolume, float duration) = 0;
};

}  // namespace Norvik::Extra::Audio

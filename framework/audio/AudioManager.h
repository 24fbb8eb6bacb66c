#pragma once
// AudioManager: IAudio on pooled scene audio sources under the root object "[AudioSources]" (kept across
// scene loads). Clips load through the virtual file system by full path and are cached, a failed load
// too. Every rental of a source has its own generation, so the end of a sound never stops or returns a
// source that was returned meanwhile (StopSound) and rented to another sound. After Quit nothing starts
// and music calls do nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/audio/IAudio.h"
#include "framework/audio/IAudioInternal.h"
#include "framework/audio/MusicInfo.h"
#include "platform/async/TaskScope.h"
#include "platform/rx/ObjectPool.h"
#include "platform/scene/AudioClip.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Object.h"

namespace App {
class Container;
class VirtualFileSystem;
}  // namespace App

namespace Scene {
class GameObject;
}

namespace Norvik::Extra::Audio {

class AudioManager : public Rx::ObjectPool<Scene::AudioSource>, public IAudio, public IAudioInternal {
public:
    AudioManager() = default;
    explicit AudioManager(App::Container& services) : services_(&services) {}
    ~AudioManager() override;

    // IAudioInternal
    Async::Task<std::optional<App::StartError>> Start() override;
    void Quit() override;
    void SetSound(bool, float) override {}
    void SetMusic(bool, float) override {}

    // IAudio
    Async::Task<> PreLoad(std::vector<std::string> fullNames) override;
    Async::Task<> PreLoad(std::string basePath, std::vector<std::string> names) override;
    void SetLoadBasePath(const std::string& basePath) override { _basePath = basePath; }
    void SimplePlaySound(const std::string& name, int32_t delay, const std::string& suffix) override;
    void PlaySound(const std::string& audioFullPath, int32_t delay) override;
    void StopSound(const std::string& name) override;
    void StopAllSound() override;
    Async::Task<> SetMusicVolume(std::string fullPath, float mainMusicVolume, float duration) override;
    void SimplePlayMusic(const std::string& name, float volume, const std::string& suffix) override;
    void PlayMusic(const std::string& fullPath, float volume) override;
    void PauseMusic() override;
    bool TryUnpauseMusic() override;
    void SimpleOverlyingMusic(const std::string& name, float mainMusicVolume, float musicVolume,
                              float duration) override;
    void OverlyingMusic(const std::string& fullPath, float mainMusicVolume, float musicVolume,
                        float duration) override;
    void SimpleStopOverlyingMusic(const std::string& name, float mainMusicVolume, float duration) override;
    void StopOverlyingMusic(const std::string& fullPath, float mainMusicVolume, float duration) override;

    // true: stops every active sound; false: plays every active source again from its start.
    void SetSoundMute(bool mute);

    // Uses this file system instead of the container's (tests).
    void SetFileSystem(std::shared_ptr<App::VirtualFileSystem> vfs) { _vfs = std::move(vfs); }

    // Read access for tests and dumps.
    const std::string& basePath() const { return _basePath; }
    const std::string& curMusicPath() const { return _curMusicPath; }
    bool disposed() const { return _dispose; }
    Scene::AudioSource* ActiveSource(const std::string& fullPath) const;
    const MusicInfo* Music(const std::string& fullPath) const;
    size_t MusicCount() const { return _dicMusicInfo.size(); }
    // Paths the clip cache holds, also those whose load failed.
    bool IsClipCached(const std::string& fullPath) const { return _audioAssets.count(fullPath) != 0; }
    int LoadCount() const { return loads_; }
    Scene::GameObject* root() const { return _parent.Get(); }

protected:
    Scene::AudioSource* CreateInstance() override;
    void OnBeforeRent(Scene::AudioSource* source) override;
    void OnBeforeReturn(Scene::AudioSource* source) override;
    void OnClear(Scene::AudioSource* source) override;

private:
    struct Rental {
        Scene::Ref<Scene::AudioSource> source;
        uint64_t generation = 0;
    };
    static Async::Task<> PlaySoundTask(AudioManager* self, std::shared_ptr<bool> alive, std::string path,
                                       int32_t delay);
    static Async::Task<> FadeTask(AudioManager* self, std::shared_ptr<bool> alive, std::string fullPath,
                                  float target, float duration);
    bool CanSound() const;
    bool CanMusic() const;
    std::shared_ptr<const Scene::AudioClip> Clip(const std::string& fullPath);
    Scene::AudioSource* SourceWithClip(const std::string& fullPath);
    // Returns the source of that rental to the pool unless it went back already.
    void ReturnRental(const Rental& rental);
    void ReturnSource(Scene::AudioSource* source);
    void Register(const std::string& fullPath, float volume, Scene::AudioSource* source);
    void EndMusic(const std::string& fullPath);

    App::Container* services_ = nullptr;
    bool _dispose = false;
    std::map<std::string, std::shared_ptr<const Scene::AudioClip>> _audioAssets;
    std::map<std::string, Rental> _activeSource;
    Scene::ObjectRef _parent;
    Scene::Ref<Scene::AudioSource> _audioSources;
    std::shared_ptr<App::VirtualFileSystem> _vfs;
    std::map<std::string, MusicInfo> _dicMusicInfo;
    std::string _basePath = "Assets/Asset/Audios/";
    std::string _curMusicPath;
    // Current rental generation of each rented source (absent: idle).
    std::unordered_map<Scene::AudioSource*, uint64_t> rented_;
    uint64_t nextGeneration_ = 0;
    int loads_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Started here and not awaited; they end with this object.
    Async::TaskScope _tasks;
};

}  // namespace Norvik::Extra::Audio

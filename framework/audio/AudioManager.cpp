#include "framework/audio/AudioManager.h"

#include <cmath>

#include "framework/data/IExtraData.h"
#include "framework/extra/Services.h"
#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Norvik::Extra::Audio {

AudioManager::~AudioManager() {
    *alive_ = false;
    Dispose();
}

// ------------------------------------------------------------------------------------------ life

Async::Task<std::optional<App::StartError>> AudioManager::Start() {
    try {
        Scene::GameObject& root = Scene::GameObject::Create("[AudioSources]");
        Scene::GameObject::DontDestroyOnLoad(root);
        _parent = &root;
        Scene::GameObject& templ = Scene::GameObject::Create("AudioSource", &root.transform());
        _audioSources = templ.AddComponent<Scene::AudioSource>();
        if (!_vfs) {
            App::Container* c = services_ != nullptr ? services_ : Services::Current();
            _vfs = c != nullptr ? c->Resolve<App::VirtualFileSystem>() : nullptr;
            if (!_vfs) {
                throw std::runtime_error("no virtual file system");
            }
        }
    } catch (const std::exception&) {
        throw App::StartException(App::StartError{"AudioManager Error On Start", 406});
    }
    co_return std::nullopt;
}

void AudioManager::Quit() {
    if (_vfs) {
        for (const auto& [path, clip] : _audioAssets) {
            if (clip) {
                _vfs->Release(path);
            }
        }
    }
    _audioAssets.clear();
    for (const auto& [path, rental] : _activeSource) {
        ReturnRental(rental);
    }
    _activeSource.clear();
    Clear();
    _vfs.reset();
    Scene::GameObject::Destroy(_parent.Get());
    _parent = nullptr;
    // Music entries stay, but their sources are gone with the root: they read as absent.
    _dispose = true;
}

// ------------------------------------------------------------------------------------------ pool

Scene::AudioSource* AudioManager::CreateInstance() {
    Scene::GameObject* root = _parent.Get();
    if (root == nullptr) {
        return nullptr;
    }
    Scene::GameObject& object = Scene::GameObject::Create("AudioSource", &root->transform());
    auto* source = object.AddComponent<Scene::AudioSource>();
    if (Scene::AudioSource* templ = _audioSources.Get()) {
        source->SetVolume(templ->volume());
        source->SetLoop(templ->loop());
        source->SetMute(templ->mute());
    }
    return source;
}

void AudioManager::OnBeforeRent(Scene::AudioSource* source) {
    source->gameObject().SetActive(true);
    rented_[source] = ++nextGeneration_;
}

void AudioManager::OnBeforeReturn(Scene::AudioSource* source) {
    rented_.erase(source);
    source->Stop();
    source->SetLoop(false);
    source->SetClip(nullptr);
    source->SetMute(false);
    source->gameObject().SetActive(false);
}

void AudioManager::OnClear(Scene::AudioSource* source) {
    rented_.erase(source);
    Scene::GameObject::Destroy(&source->gameObject());
}

void AudioManager::ReturnSource(Scene::AudioSource* source) {
    if (source != nullptr && rented_.count(source) != 0) {
        Return(source);
    }
}

void AudioManager::ReturnRental(const Rental& rental) {
    Scene::AudioSource* source = rental.source.Get();
    if (source == nullptr) {
        return;
    }
    auto it = rented_.find(source);
    if (it != rented_.end() && it->second == rental.generation) {
        Return(source);
    }
}

// ----------------------------------------------------------------------------------------- clips

bool AudioManager::CanSound() const {
    auto extra = Services::Find<Data::IExtraData>();
    return !extra || extra->CanSound();
}

bool AudioManager::CanMusic() const {
    auto extra = Services::Find<Data::IExtraData>();
    return !extra || extra->CanMusic();
}

std::shared_ptr<const Scene::AudioClip> AudioManager::Clip(const std::string& fullPath) {
    auto it = _audioAssets.find(fullPath);
    if (it == _audioAssets.end()) {
        std::shared_ptr<const Scene::AudioClip> clip;
        if (_vfs) {
            ++loads_;
            Core::Result<std::string> bytes = _vfs->LoadBytes(fullPath);
            if (bytes.ok()) {
                // Named after the file, without folder and suffix.
                clip = Scene::AudioClip::FromBytes(fullPath, *bytes).value_or(nullptr);
            }
        }
        // A failed load is remembered too: the path is not tried again.
        it = _audioAssets.emplace(fullPath, std::move(clip)).first;
    }
    return it->second;
}

Scene::AudioSource* AudioManager::SourceWithClip(const std::string& fullPath) {
    std::shared_ptr<const Scene::AudioClip> clip = Clip(fullPath);
    if (!clip) {
        return nullptr;
    }
    Scene::AudioSource* source = Rent();
    if (source == nullptr) {
        return nullptr;
    }
    source->gameObject().SetName(clip->name());
    source->SetClip(clip);
    return source;
}

Scene::AudioSource* AudioManager::ActiveSource(const std::string& fullPath) const {
    auto it = _activeSource.find(fullPath);
    return it == _activeSource.end() ? nullptr : it->second.source.Get();
}

const MusicInfo* AudioManager::Music(const std::string& fullPath) const {
    auto it = _dicMusicInfo.find(fullPath);
    return it == _dicMusicInfo.end() ? nullptr : &it->second;
}

Async::Task<> AudioManager::PreLoad(std::vector<std::string> fullNames) {
    _dispose = false;
    std::shared_ptr<bool> alive = alive_;
    co_await PreloadAsync(static_cast<int>(fullNames.size()), 1);
    for (const std::string& path : fullNames) {
        if (!*alive || !_vfs) {
            co_return;
        }
        ++loads_;
        Core::Result<std::string> bytes = co_await _vfs->LoadBytesAsync(path);
        if (!*alive) {
            co_return;
        }
        _audioAssets[path] =
            bytes.ok() ? Scene::AudioClip::FromBytes(path, *bytes).value_or(nullptr) : nullptr;
    }
}

Async::Task<> AudioManager::PreLoad(std::string basePath, std::vector<std::string> names) {
    _basePath = basePath;
    for (std::string& name : names) {
        name = basePath + name;
    }
    co_await PreLoad(std::move(names));
}

// ---------------------------------------------------------------------------------------- sounds

void AudioManager::SimplePlaySound(const std::string& name, int32_t delay, const std::string& suffix) {
    PlaySound(_basePath + name + "." + suffix, delay);
}

void AudioManager::PlaySound(const std::string& audioFullPath, int32_t delay) {
    _tasks.Start(PlaySoundTask(this, alive_, audioFullPath, delay));
}

Async::Task<> AudioManager::PlaySoundTask(AudioManager* self, std::shared_ptr<bool> alive, std::string path,
                                          int32_t delay) {
    // The switch is read once, before the delay.
    if (!self->CanSound() || self->_dispose || path.empty()) {
        co_return;
    }
    if (delay != 0) {
        co_await Async::Delay(delay, self->_tasks.Token());
        if (!*alive || self->_dispose) {
            co_return;
        }
    }
    Scene::AudioSource* source = self->SourceWithClip(path);
    if (source == nullptr) {
        co_return;
    }
    const Rental rental{source, self->rented_[source]};
    self->_activeSource[path] = rental;
    source->Play();
    co_await Async::Delay(static_cast<int>(source->clip()->length() * 1000), self->_tasks.Token());
    if (!*alive) {
        co_return;
    }
    // The entry goes even when a later sound of the path holds it (as the game expects); the source goes
    // back only when this rental still holds it.
    self->_activeSource.erase(path);
    self->ReturnRental(rental);
}

void AudioManager::StopSound(const std::string& name) {
    if (name.empty()) {
        return;
    }
    auto it = _activeSource.find(_basePath + name);
    if (it == _activeSource.end()) {
        return;
    }
    const Rental rental = it->second;
    _activeSource.erase(it);
    if (Scene::AudioSource* source = rental.source.Get()) {
        source->Stop();
    }
    ReturnRental(rental);
}

void AudioManager::StopAllSound() {
    for (const auto& [path, rental] : _activeSource) {
        if (Scene::AudioSource* source = rental.source.Get()) {
            source->Stop();
        }
    }
}

void AudioManager::SetSoundMute(bool mute) {
    for (const auto& [path, rental] : _activeSource) {
        if (Scene::AudioSource* source = rental.source.Get()) {
            if (mute) {
                source->Stop();
            } else {
                source->Play();
            }
        }
    }
}

// ----------------------------------------------------------------------------------------- music

void AudioManager::Register(const std::string& fullPath, float volume, Scene::AudioSource* source) {
    auto it = _dicMusicInfo.find(fullPath);
    if (it == _dicMusicInfo.end()) {
        if (source == nullptr) {
            source = Rent();
        }
        _dicMusicInfo.emplace(fullPath, MusicInfo(volume, fullPath, source));
        return;
    }
    MusicInfo& info = it->second;
    info.Volume = volume;
    Scene::AudioSource* held = info.Source.Get();
    if (source == nullptr) {
        if (held != nullptr) {
            ReturnSource(held);
            info.Source = nullptr;
        } else {
            info.Source = Rent();
        }
        return;
    }
    if (held != nullptr && held != source) {
        ReturnSource(held);
    }
    info.Source = source;
}

void AudioManager::EndMusic(const std::string& fullPath) {
    auto it = _dicMusicInfo.find(fullPath);
    if (it == _dicMusicInfo.end()) {
        return;
    }
    if (Scene::AudioSource* source = it->second.Source.Get()) {
        source->Stop();
        ReturnSource(source);
    }
    _dicMusicInfo.erase(it);
}

void AudioManager::SimplePlayMusic(const std::string& name, float volume, const std::string& suffix) {
    PlayMusic(_basePath + name + "." + suffix, volume);
}

void AudioManager::PlayMusic(const std::string& fullPath, float volume) {
    if (_dispose) {
        return;
    }
    EndMusic(_curMusicPath);
    _curMusicPath = fullPath;
    if (fullPath.empty()) {
        return;
    }
    if (!CanMusic()) {
        Register(fullPath, volume, nullptr);
        return;
    }
    Scene::AudioSource* source = SourceWithClip(fullPath);
    if (source == nullptr) {
        return;
    }
    Register(fullPath, volume, source);
    source->SetLoop(true);
    source->SetVolume(volume);
    source->Play();
}

void AudioManager::PauseMusic() {
    if (_dispose) {
        return;
    }
    for (auto& [path, info] : _dicMusicInfo) {
        if (Scene::AudioSource* source = info.Source.Get()) {
            source->Pause();
        }
    }
}

bool AudioManager::TryUnpauseMusic() {
    if (_dispose) {
        return false;
    }
    bool any = false;
    for (auto& [path, info] : _dicMusicInfo) {
        if (Scene::AudioSource* source = info.Source.Get()) {
            source->UnPause();
            any = true;
        }
    }
    return any;
}

Async::Task<> AudioManager::SetMusicVolume(std::string fullPath, float mainMusicVolume, float duration) {
    return FadeTask(this, alive_, std::move(fullPath), mainMusicVolume, duration);
}

Async::Task<> AudioManager::FadeTask(AudioManager* self, std::shared_ptr<bool> alive, std::string fullPath,
                                     float target, float duration) {
    if (self->_dispose) {
        co_return;
    }
    auto it = self->_dicMusicInfo.find(fullPath);
    if (it == self->_dicMusicInfo.end() || it->second.Source.Get() == nullptr) {
        co_return;
    }
    Scene::Ref<Scene::AudioSource> source = it->second.Source;
    if (source->volume() == target) {
        co_return;
    }
    if (duration == 0 || !self->CanMusic()) {
        source->SetVolume(target);
    } else {
        // A linear fade in game time; it stops writing once the entry no longer holds this source.
        const float from = source->volume();
        const int totalMs = static_cast<int>(duration * 1000);
        Loop::MainLoop* loop = Loop::MainLoop::Current();
        const double start = loop != nullptr ? loop->Time() : 0;
        while (true) {
            co_await Async::NextFrame(self->_tasks.Token());
            if (!*alive) {
                co_return;
            }
            const MusicInfo* info = self->Music(fullPath);
            const bool held =
                info != nullptr && info->Source.Get() == source.Get() && source.Get() != nullptr;
            const double elapsedMs = (Loop::MainLoop::Current()->Time() - start) * 1000;
            if (held) {
                const float t = totalMs > 0 ? static_cast<float>(elapsedMs / totalMs) : 1.f;
                source->SetVolume(Core::Mathf::Lerp(from, target, t));
            }
            if (elapsedMs >= totalMs) {
                break;
            }
        }
    }
    auto after = self->_dicMusicInfo.find(fullPath);
    if (after != self->_dicMusicInfo.end()) {
        if (Scene::AudioSource* s = after->second.Source.Get()) {
            after->second.Volume = s->volume();
        }
    }
}

void AudioManager::SimpleOverlyingMusic(const std::string& name, float mainMusicVolume, float musicVolume,
                                        float duration) {
    OverlyingMusic(_basePath + name, mainMusicVolume, musicVolume, duration);
}

void AudioManager::OverlyingMusic(const std::string& fullPath, float mainMusicVolume, float musicVolume,
                                  float duration) {
    if (_dispose) {
        return;
    }
    _tasks.Start(SetMusicVolume(_curMusicPath, mainMusicVolume, duration));
    if (!CanMusic()) {
        Register(fullPath, musicVolume, nullptr);
        return;
    }
    Scene::AudioSource* source = SourceWithClip(fullPath);
    if (source == nullptr) {
        return;
    }
    Register(fullPath, musicVolume, source);
    source->SetLoop(true);
    source->SetVolume(musicVolume);
    source->Play();
}

void AudioManager::SimpleStopOverlyingMusic(const std::string& name, float mainMusicVolume, float duration) {
    StopOverlyingMusic(_basePath + name, mainMusicVolume, duration);
}

void AudioManager::StopOverlyingMusic(const std::string& fullPath, float mainMusicVolume, float duration) {
    if (_dispose) {
        return;
    }
    _tasks.Start(SetMusicVolume(_curMusicPath, mainMusicVolume, duration));
    EndMusic(fullPath);
}

}  // namespace Norvik::Extra::Audio

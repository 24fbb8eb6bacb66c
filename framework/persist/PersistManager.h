#pragma once
// PersistManager: the persistence service (IPersist), with its start and quit (IPersistInternal).
//
// Durability: every save replaces its record file at once (temporary file and rename), so a killed
// process never loses or tears a record. The flush to the disk (fsync of the file and its folder) is
// shared by all the records written in a frame: it starts at the end of the frame, on a thread of its
// own while the next frame runs, and is done at once, waited for, when the app pauses or quits
// (Io::Files::Sync::Deferred). That leaves about one frame open to a power loss or a crash of the
// system (the frame of the loss, and the flush of the frame before while it runs): a record saved then
// may come back as it was before, or, on some file systems, empty or cut short; the next load then moves
// it aside as unreadable and starts afresh.
// A save whose bytes equal what this manager last wrote to that file, while the file is still the one it
// wrote (Io::Files::IdentityOf), leaves the file alone: it already holds those bytes, whole and current.
// A file deleted, replaced or resized by anyone else since is written again; an edit in place by another
// program that keeps the length within one tick of the file system's clock goes unseen.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/persist/IPersist.h"
#include "platform/core/Subscription.h"
#include "platform/io/Files.h"

namespace App {
class Container;
}
namespace Io {
class Preferences;
}

namespace Norvik::Extra::Persist {

class PersistManager : public IPersist, public IPersistInternal {
public:
    // Records in files; no cipher password until one is set.
    PersistManager();
    // Records in files; the cipher password from the container's Settings, when bound.
    explicit PersistManager(App::Container& services);
    // Without file access: each record is one value of this store under its full path.
    explicit PersistManager(std::shared_ptr<Io::Preferences> store);

    // Run after every save and every load that found its record, before the subscribers. Nothing in
    // the service sets them.
    SaveHandler SaveCallback;
    LoadHandler LoadCallback;

    Core::Subscription AddOnSaved(SaveHandler handler) override;
    Core::Subscription AddOnLoaded(LoadHandler handler) override;

    std::shared_ptr<ISerializer> Serializer() override;
    void SetSerializer(std::shared_ptr<ISerializer> serializer) override {
        serializer_ = std::move(serializer);
    }
    std::shared_ptr<IEncoder> Encoder() override;
    void SetEncoder(std::shared_ptr<IEncoder> encoder) override { encoder_ = std::move(encoder); }
    TextEncoding DefaultEncoding() override;
    void SetDefaultEncoding(std::optional<TextEncoding> encoding) override { encoding_ = encoding; }
    bool Encode() const override { return encode_; }
    void SetEncode(bool encode) override { encode_ = encode; }
    Persist::SavePath SavePath() const override { return savePath_; }
    void SetSavePath(Persist::SavePath root) override { savePath_ = root; }
    const std::string& EncodePassword() const override { return password_; }
    void SetEncodePassword(std::string password) override { password_ = std::move(password); }
    bool LogError() const override { return logError_; }
    void SetLogError(bool logError) override { logError_ = logError; }

    bool Exists(const std::string& identifier, Persist::SavePath root) override;
    void Delete(const std::string& identifier, Persist::SavePath root) override;
    void DeleteAll(Persist::SavePath root) override;
    std::vector<std::string> GetFiles(const std::string& identifier, Persist::SavePath root) override;
    std::vector<std::string> GetDirectories(const std::string& identifier, Persist::SavePath root) override;
    bool IOSupported() const override { return store_ == nullptr; }
    bool IsFilePath(const std::string& text) const override;

    void SaveRecord(const std::string& identifier, const void* record, const RecordType& type,
                    const PersistOptions& options) override;
    std::shared_ptr<void> LoadRecord(const std::string& identifier, const RecordType& type,
                                     std::shared_ptr<void> defaultValue,
                                     const PersistOptions& options) override;

    Async::Task<std::optional<App::StartError>> Start() override;
    // Flushes what is still waiting for the end of the frame.
    void Quit() override;

    using IPersist::Delete;
    using IPersist::Exists;
    using IPersist::GetDirectories;
    using IPersist::GetFiles;

private:
    using Handlers = std::vector<std::pair<uint64_t, std::function<void(const PersistEventArgs&)>>>;
    struct Resolved;

    Resolved Resolve(const std::string& identifier, const PersistOptions& options);
    std::string FullPath(const std::string& identifier, Persist::SavePath root) const;
    // FullPath of a non-empty identifier that stays below the storage roots; throws otherwise.
    std::string CheckedPath(const std::string& identifier, Persist::SavePath root) const;
    bool ExistsAt(const std::string& fullPath) const;
    void MoveAside(const std::string& identifier, const std::string& fullPath, std::string_view text);
    std::vector<std::string> List(const std::string& identifier, Persist::SavePath root, bool folders);
    Core::Subscription Add(std::shared_ptr<const Handlers>& list,
                           std::function<void(const PersistEventArgs&)> h);
    void RemoveHandler(uint64_t id);
    static void Notify(const std::function<void(const PersistEventArgs&)>& callback,
                       const std::shared_ptr<const Handlers>& list, const PersistEventArgs& args);
    void FlushOnPauseAndQuit();

    // The bytes last written to each record file, with the identity of the file they went into.
    struct Written {
        std::string bytes;
        Io::Files::Identity file;
    };
    // Whether the file at fullPath still holds bytes as this manager wrote them.
    bool Holds(const std::string& fullPath, std::string_view bytes) const;

    std::shared_ptr<Io::Preferences> store_;  // set when there is no file access
    std::unordered_map<std::string, Written> written_;
    // CheckedPath's answers, by root, both root folders and identifier.
    mutable std::unordered_map<std::string, std::string> checked_;
    std::shared_ptr<ISerializer> serializer_;
    std::shared_ptr<IEncoder> encoder_;
    std::optional<TextEncoding> encoding_ = TextEncoding::UTF8;
    bool encode_ = false;
    Persist::SavePath savePath_ = Persist::SavePath::PersistentDataPath;
    std::string password_;
    bool logError_ = false;
    std::shared_ptr<const Handlers> onSaved_ = std::make_shared<Handlers>();
    std::shared_ptr<const Handlers> onLoaded_ = std::make_shared<Handlers>();
    uint64_t nextHandlerId_ = 1;  // one series for both lists
    Core::Subscription onPause_;
    Core::Subscription onQuit_;
    Core::SubscriptionAnchor anchor_;  // last: goes first
};

}  // namespace Norvik::Extra::Persist

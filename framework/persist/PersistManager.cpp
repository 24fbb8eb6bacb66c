/*
 * Turns records into bytes and keeps them under a path, as files or, when a preferences store was
 * handed in, as values of that store. Saving and loading both start in Resolve, which checks the
 * path and fills gaps in the options from the settings; then come serializer, optional cipher and
 * storage, and the notification last. Stored text that yields no record is moved aside before the
 * default is returned. Two memories save work: checked_ holds accepted paths, and written_ holds
 * the bytes last written to each file, so that an unchanged record is not written again.
 */
#include "framework/persist/PersistManager.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "framework/extra/Settings.h"
#include "framework/persist/encoders/SimpleEncoder.h"
#include "framework/persist/serializers/JsonSerializer.h"
#include "platform/app/Container.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/io/Crypto.h"
#include "platform/io/Files.h"
#include "platform/io/Preferences.h"
#include "platform/rx/AppEvents.h"

namespace Norvik::Extra::Persist {

namespace fs = std::filesystem;

namespace {

// Formatted with the full path as {0} and the identifier as {1}; the text uses only the
// identifier.
constexpr std::string_view kMissingWarning =
    "The specified identifier ({1}) does not exists. please use Exists () to check for existent before "
    "calling Load.\nreturning the default(T) instance.";

void CheckIdentifier(const std::string& identifier) {
    if (identifier.empty()) {
        throw ArgumentNullError("identifier");
    }
}

// Whether path names something below folder (not the folder itself), by the text of both paths made
// absolute: "a/../../x" climbs out even when no such file exists.
bool IsBelow(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec).lexically_normal();
    // A path that cannot be made absolute counts as outside, so the callers reject it.
    if (ec) {
        return false;
    }
    const fs::path f = fs::absolute(folder, ec).lexically_normal();
    if (ec) {
        return false;
    }
    // With the folder /data/save, the path /data/save/a/b gives "a/b" and passes, /data/x gives
    // "../x" and fails, and the folder itself gives "." and fails. Comparing the first component,
    // not the leading characters, lets a file named "..a" pass. The result is empty when the paths
    // share no root, as with two drives.
    const fs::path relative = p.lexically_relative(f);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

// The parameters of one save or load after options and settings are merged. It holds its own
// copies, so a handler that changes the settings during the notification does not alter the
// running operation.
struct PersistManager::Resolved {
    std::string fullPath;
    bool encode;
    std::string password;
    std::shared_ptr<ISerializer> serializer;
    std::shared_ptr<IEncoder> encoder;
    TextEncoding encoding;
    Persist::SavePath root;
};

PersistManager::PersistManager() {
    FlushOnPauseAndQuit();
}

PersistManager::PersistManager(App::Container& services) {
    FlushOnPauseAndQuit();
    // Settings are optional: without them password_ keeps its initial value. The password is read
    // once, here, so a later change to the settings object has to come through SetEncodePassword.
    if (services.Has<Settings>()) {
        if (auto settings = services.Resolve<Settings>()) {
            password_ = settings->encodePassword;
        }
    }
}

// With a store, records go there instead of to files, with the full path as the key; a null
// pointer leaves the service in file mode.
PersistManager::PersistManager(std::shared_ptr<Io::Preferences> store) : store_(std::move(store)) {
    FlushOnPauseAndQuit();
}

void PersistManager::FlushOnPauseAndQuit() {
    // The app may be stopped for good after either: what was written must be on the disk by then.
    onPause_ = Rx::AppEvents::OnPause([](bool paused) {
        // The event also reports the end of a pause, when nothing needs flushing.
        if (paused) {
            Io::Files::FlushPending();
        }
    });
    onQuit_ = Rx::AppEvents::OnQuit([] { Io::Files::FlushPending(); });
}

void PersistManager::Quit() {
    // Covers what was written since the last pause or quit event.
    Io::Files::FlushPending();
}

// --- settings -------------------------------------------------------------------------------------------

std::shared_ptr<ISerializer> PersistManager::Serializer() {
    if (!serializer_) {
        serializer_ = std::make_shared<Serializers::JsonSerializer>();
    }
    return serializer_;
}

std::shared_ptr<IEncoder> PersistManager::Encoder() {
    if (!encoder_) {
        encoder_ = std::make_shared<Encoders::SimpleEncoder>();
    }
    return encoder_;
}

TextEncoding PersistManager::DefaultEncoding() {
    if (!encoding_) {
        encoding_ = TextEncoding::UTF8;
    }
    return *encoding_;
}

// --- notifications: the lists are replaced whole, so a handler may add or remove during a call ---------

Core::Subscription PersistManager::Add(std::shared_ptr<const Handlers>& list,
                                       std::function<void(const PersistEventArgs&)> h) {
    if (!h) {
        return {};
    }
    auto copy = std::make_shared<Handlers>(*list);
    // Both lists draw their ids from this one counter, so an id is found in one list at most and
    // RemoveHandler can search both without knowing which it belongs to.
    const uint64_t id = nextHandlerId_++;
    copy->emplace_back(id, std::move(h));
    list = std::move(copy);
    return anchor_.Make<&PersistManager::RemoveHandler>(*this, id);
}

void PersistManager::RemoveHandler(uint64_t id) {
    for (std::shared_ptr<const Handlers>* list : {&onSaved_, &onLoaded_}) {
        auto copy = std::make_shared<Handlers>(**list);
        // The list is replaced only when an entry was erased; the other one stays the same object.
        if (std::erase_if(*copy, [id](const auto& entry) { return entry.first == id; }) > 0) {
            *list = std::move(copy);
        }
    }
}

void PersistManager::Notify(const std::function<void(const PersistEventArgs&)>& callback,
                            const std::shared_ptr<const Handlers>& list, const PersistEventArgs& args) {
    // The single callback runs before the subscribed handlers, which follow in the order they were
    // added.
    if (callback) {
        callback(args);
    }
    // This reference keeps the old list and its handlers alive while they run, even when one of
    // them unsubscribes itself. A handler added during the call is first called by the next
    // notification, and one removed during it may still be called this time.
    const std::shared_ptr<const Handlers> snapshot = list;
    for (const auto& [id, handler] : *snapshot) {
        handler(args);
    }
}

Core::Subscription PersistManager::AddOnSaved(SaveHandler handler) {
    return Add(onSaved_, std::move(handler));
}
Core::Subscription PersistManager::AddOnLoaded(LoadHandler handler) {
    return Add(onLoaded_, std::move(handler));
}

// --- paths ------------------------------------------------------------------------------------------------

bool PersistManager::IsFilePath(const std::string& text) const {
    // Building the path or making it absolute can throw; such text counts as no file path, and
    // FullPath then treats it as an identifier below the root.
    try {
        const fs::path p(text);
        if (text.empty() || !p.is_absolute()) {
            return false;
        }
        (void)fs::absolute(p);
        return true;
    } catch (...) {
        return false;
    }
}

// With the root /data, "a/b" gives "/data/a/b", while the absolute "/data/a/b" comes back
// unchanged and root plays no part.
std::string PersistManager::FullPath(const std::string& identifier, Persist::SavePath root) const {
    if (IsFilePath(identifier)) {
        return identifier;
    }
    return RootOf(root).string() + "/" + identifier;
}

std::string PersistManager::CheckedPath(const std::string& identifier, Persist::SavePath root) const {
    CheckIdentifier(identifier);
    // The answer depends only on the identifier and the roots; with absolute roots (not on the working
    // folder) it is kept, as every save asks again for the same few records.
    const fs::path persistentRoot = RootOf(Persist::SavePath::PersistentDataPath);
    const fs::path dataRoot = RootOf(Persist::SavePath::DataPath);
    const bool keep = persistentRoot.is_absolute() && dataRoot.is_absolute();
    std::string key;
    if (keep) {
        // Both root folders belong to the key because an absolute identifier is tested against
        // both; if either folder changes, the old answers no longer match.
        key = std::to_string(static_cast<int32_t>(root)) + '\n' + persistentRoot.native() + '\n' +
              dataRoot.native() + '\n' + identifier;
        if (auto it = checked_.find(key); it != checked_.end()) {
            return it->second;
        }
    }
    std::string full = FullPath(identifier, root);
    // A relative identifier stays below its own root; an absolute one below either root.
    const bool inside = IsFilePath(identifier)
                            ? IsBelow(full, RootOf(Persist::SavePath::PersistentDataPath)) ||
                                  IsBelow(full, RootOf(Persist::SavePath::DataPath))
                            : IsBelow(full, RootOf(root));
    if (!inside) {
        throw IdentifierOutsideRootsError(identifier);
    }
    // Reached only by accepted paths; a rejected identifier is tested again, and throws again, at
    // every call.
    if (keep) {
        checked_.emplace(std::move(key), full);
    }
    return full;
}

bool PersistManager::ExistsAt(const std::string& fullPath) const {
    if (store_) {
        return store_->HasKey(fullPath);
    }
    // With the error code the test does not throw: a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    return fs::exists(fullPath, ec);
}

PersistManager::Resolved PersistManager::Resolve(const std::string& identifier, const PersistOptions& o) {
    Resolved r;
    r.root = o.savePath.value_or(savePath_);
    // Checked before anything is serialized or read, so a bad identifier throws with the storage
    // untouched.
    r.fullPath = CheckedPath(identifier, r.root);
    // Only an absent option falls back to the setting: an explicit false, or an explicitly empty
    // password, wins over it.
    r.encode = o.encode.value_or(encode_);
    r.password = o.password.value_or(password_);
    r.serializer = o.serializer ? o.serializer : Serializer();
    r.encoder = o.encoder ? o.encoder : Encoder();
    // Unlike the serializer and encoder above, the default is evaluated even when the option is
    // given, so encoding_ is set after any Resolve that gets here.
    r.encoding = o.encoding.value_or(DefaultEncoding());
    return r;
}

// --- save and load ----------------------------------------------------------------------------------------

void PersistManager::SaveRecord(const std::string& identifier, const void* record, const RecordType& type,
                                const PersistOptions& options) {
    Resolved r = Resolve(identifier, options);
    std::ostringstream buffer;
    // Serializing goes to memory first; a failure ends the save before the storage is touched and
    // before any handler is called.
    if (!r.serializer->SerializeRecord(record, type, buffer, r.encoding)) {
        // The serializer logged why; the stored record stays as it was.
        return;
    }
    std::string bytes = std::move(buffer).str();
    if (r.encode) {
        if (r.password.empty()) {
            throw std::invalid_argument("the record cipher has no password (EncodePassword is not set)");
        }
        // Base64 comes first because serializer output may be arbitrary bytes while the encoder
        // works on text. LoadRecord undoes the steps in reverse: decode the text, decipher, then
        // Base64.
        bytes = EncodeText(r.encoder->Encode(Io::Crypto::Base64Encode(bytes), r.password), r.encoding, true);
    }
    if (store_) {
        // The store holds text, not bytes, so the record is decoded here and LoadRecord encodes it
        // again with the encoding resolved for that load.
        store_->SetString(r.fullPath, DecodeText(bytes, r.encoding));
        if (!store_->Save()) {
            throw std::runtime_error("cannot save record \"" + identifier +
                                     "\": the preferences store failed");
        }
    } else if (!Holds(r.fullPath, bytes)) {
        // An identifier such as "a/b" needs its subfolder before the file can be written.
        fs::create_directories(fs::path(r.fullPath).parent_path());  // throws on failure
        // Forgotten before the attempt: if the write fails or the identity cannot be read
        // afterwards, Holds finds no entry and the next save writes again.
        written_.erase(r.fullPath);
        if (Core::Status saved = Io::Files::WriteAtomic(r.fullPath, bytes, Io::Files::Sync::Deferred);
            !saved.ok()) {
            throw std::runtime_error("cannot save record \"" + identifier + "\": " + saved.message());
        }
        // The identity is taken after the write, since it must describe the new file. The bytes
        // are moved only now, after their last use.
        if (std::optional<Io::Files::Identity> file = Io::Files::IdentityOf(r.fullPath)) {
            written_[r.fullPath] = Written{std::move(bytes), *file};
        }
    }
    // Also reached when Holds skipped the write, so handlers hear of an unchanged save too. The
    // values follow the member order of PersistEventArgs.
    Notify(SaveCallback, onSaved_,
           {record, &type, identifier, r.encode, r.password, r.serializer, r.encoder, r.encoding, r.root});
}

// True when the remembered bytes equal the new ones and the file still has the identity noted
// after that write. Comparing bytes alone would miss a file that was replaced or deleted in the
// meantime.
bool PersistManager::Holds(const std::string& fullPath, std::string_view bytes) const {
    auto it = written_.find(fullPath);
    return it != written_.end() && it->second.bytes == bytes && Io::Files::IdentityOf(fullPath) == it->second.file;
}

std::shared_ptr<void> PersistManager::LoadRecord(const std::string& identifier, const RecordType& type,
                                                 std::shared_ptr<void> defaultValue,
                                                 const PersistOptions& options) {
    Resolved r = Resolve(identifier, options);
    // A missing record returns here without a notification; the handlers hear only of loads that
    // found something stored.
    if (!ExistsAt(r.fullPath)) {
        Core::Log::Warning(Core::Format(kMissingWarning, r.fullPath, identifier));
        return defaultValue;
    }
    std::string bytes;
    if (store_) {
        bytes = EncodeText(store_->GetString(r.fullPath), r.encoding, false);
    } else {
        Core::Result<std::string> read = Io::Files::Read(r.fullPath);
        if (!read.ok()) {
            // A failed read throws instead of giving the default, because the file may be intact:
            // EntityManager::GetRecord answers an empty result by saving a new record under the
            // same identifier.
            throw std::runtime_error("cannot read record \"" + identifier + "\": " + read.status().message());
        }
        bytes = *std::move(read);
    }

    std::shared_ptr<void> result;
    if (r.encode) {
        // An exception from the encoder, the Base64 check or the serializer is logged and leaves
        // result empty, so a load whose password fails to decipher the text also ends in
        // MoveAside.
        try {
            Core::Result<std::string> plain =
                Io::Crypto::Base64Decode(r.encoder->Decode(DecodeText(bytes, r.encoding), r.password));
            if (!plain.ok()) {
                throw std::runtime_error("the deciphered record is not Base64");
            }
            std::istringstream in(*plain);
            result = r.serializer->DeserializeRecord(type, in, r.encoding);
        } catch (const std::exception& e) {
            Core::Log::Exception(e, "PersistManager: cannot decipher record \"" + identifier + "\"");
        }
    } else {
        // There is no catch on this branch: an exception from the serializer reaches the caller,
        // and the file stays where it is.
        std::istringstream in(bytes);
        result = r.serializer->DeserializeRecord(type, in, r.encoding);
    }
    if (!result) {
        // Keep the unreadable text for a later look instead of letting a fresh record replace it.
        MoveAside(identifier, r.fullPath, bytes);
        result = std::move(defaultValue);
    }
    // When the text was unreadable the handlers get the caller's default value; if that is null
    // the type is null too, and As returns nullptr.
    Notify(LoadCallback, onLoaded_,
           {result.get(), result ? &type : nullptr, identifier, r.encode, r.password, r.serializer, r.encoder,
            r.encoding, r.root});
    return result;
}

void PersistManager::MoveAside(const std::string& identifier, const std::string& fullPath,
                               std::string_view text) {
    // An earlier copy stays: the first free of ".corrupt", ".corrupt.1", ".corrupt.2", ...
    std::string suffix = ".corrupt";
    // If "a.corrupt" exists, the first test finds it and n = 1 gives "a.corrupt.1"; when that is
    // free the loop ends.
    for (int n = 1; ExistsAt(fullPath + suffix); ++n) {
        suffix = ".corrupt." + std::to_string(n);
    }
    const std::string aside = fullPath + suffix;
    if (store_) {
        store_->SetString(aside, DecodeText(text, DefaultEncoding()));
        // The original key goes only after the copy has been set.
        store_->DeleteKey(fullPath);
        store_->Save();
    } else {
        std::error_code ec;
        // A rename keeps the file's bytes exactly as they were; the text argument serves only the
        // store branch. If it fails, the record stays under its own name and the load still
        // returns the default.
        fs::rename(fullPath, aside, ec);
        if (ec) {
            Core::Log::Error("PersistManager: record \"" + identifier +
                             "\" could not be read, and moving it to \"" + identifier + suffix +
                             "\" failed: " + ec.message());
            return;
        }
    }
    Core::Log::Error("PersistManager: record \"" + identifier + "\" could not be read; moved aside to \"" +
                     identifier + suffix + "\"");
}

// --- files ------------------------------------------------------------------------------------------------

bool PersistManager::Exists(const std::string& identifier, Persist::SavePath root) {
    return ExistsAt(CheckedPath(identifier, root));
}

void PersistManager::Delete(const std::string& identifier, Persist::SavePath root) {
    const std::string full = CheckedPath(identifier, root);
    if (!ExistsAt(full)) {
        return;
    }
    if (store_) {
        store_->DeleteKey(full);
        store_->Save();
    } else {
        // When the identifier names a folder, this removes it only if it is empty and throws
        // otherwise. written_ keeps its entry; the identity check in Holds decides whether the
        // next save writes.
        fs::remove(full);  // throws on failure
    }
}

void PersistManager::DeleteAll(Persist::SavePath root) {
    // The store is emptied as a whole, so the records of both roots go, whichever root was passed.
    if (store_) {
        store_->DeleteAll();
        store_->Save();
        return;
    }
    // A value without a root folder throws before any entry is touched.
    std::optional<fs::path> folder = ExactRootOf(root);
    if (!folder) {
        throw std::invalid_argument("no storage root for SavePath " +
                                    std::to_string(static_cast<int32_t>(root)));
    }
    if (!fs::is_directory(*folder)) {
        return;
    }
    // The paths are collected first because it is unspecified whether a directory iterator notices
    // entries removed while it runs.
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(*folder)) {
        entries.push_back(entry.path());
    }
    for (const auto& path : entries) {
        // The status is taken without following links: a link to a folder is removed as a link,
        // and the contents of its target stay.
        if (fs::is_directory(fs::symlink_status(path))) {
            fs::remove_all(path);
        } else {
            fs::remove(path);
        }
    }
}

std::vector<std::string> PersistManager::List(const std::string& identifier, Persist::SavePath root,
                                              bool folders) {
    std::vector<std::string> out;
    // Keys in the store form no folders, so there is nothing to list in that mode.
    if (store_) {
        return out;
    }
    const std::string full = identifier.empty() ? RootOf(root).string() : FullPath(identifier, root);
    std::error_code ec;
    if (!fs::is_directory(full, ec)) {
        return out;
    }
    for (const auto& entry : fs::directory_iterator(full)) {
        // This test follows links, so a link to a folder is listed among the folders; everything
        // else counts as a file.
        if (entry.is_directory() == folders) {
            out.push_back(entry.path().string());
        }
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> PersistManager::GetFiles(const std::string& identifier, Persist::SavePath root) {
    return List(identifier, root, false);
}

std::vector<std::string> PersistManager::GetDirectories(const std::string& identifier,
                                                        Persist::SavePath root) {
    return List(identifier, root, true);
}

Async::Task<std::optional<App::StartError>> PersistManager::Start() {
    // The constructors have already set everything up, so there is nothing to wait for.
    co_return std::nullopt;
}

}  // namespace Norvik::Extra::Persist

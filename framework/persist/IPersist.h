#pragma once
// IPersist: saves, loads, tests, deletes and lists records by identifier.
//
// A record is stored as one file, "<root>/<identifier>" (no extension; '/' in the identifier makes
// subfolders; an absolute path below either root is used as it is). Every save replaces the file
// atomically (temporary file, then rename). A stored record whose text does not load is moved aside to
// "<identifier>.corrupt" (an error in the log) and the load returns the default value; an earlier copy
// stays, the next one is "<identifier>.corrupt.1", then ".2", ... A text that is valid JSON but holds
// none of the record's members counts as unreadable.
//
// Short forms take what they lack from the settings (encode flag, password, serializer, encoder,
// encoding, root); PersistOptions holds any mix of them for the full form.
//
// Errors: an empty identifier throws ArgumentNullError; one that leads outside the storage roots throws
// IdentifierOutsideRootsError from save, load, exists and delete, which then touch nothing; a file that
// cannot be created, read, written or deleted throws (std::runtime_error /
// std::filesystem::filesystem_error); a record that cannot be serialized is logged by the serializer and
// leaves the old file as it was. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/extra/ManagerProvider.h"
#include "framework/persist/RecordType.h"
#include "framework/persist/SavePath.h"
#include "framework/persist/TextEncoding.h"
#include "framework/persist/encoders/IEncoder.h"
#include "framework/persist/serializers/ISerializer.h"
#include "platform/core/Subscription.h"

namespace Norvik::Extra::Persist {

using Encoders::IEncoder;
using Serializers::ISerializer;

// A required argument that is missing or empty.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& parameter)
        : std::invalid_argument("Value cannot be null or empty. (Parameter '" + parameter + "')") {}
};

// An identifier that climbs out of its storage root ("../x"), or an absolute path below neither root.
class IdentifierOutsideRootsError : public std::invalid_argument {
public:
    explicit IdentifierOutsideRootsError(const std::string& identifier)
        : std::invalid_argument("The identifier (" + identifier +
                                ") leads outside the storage roots; nothing was read or written.") {}
};

// Any mix of the parameters of the full forms; an empty member takes the current setting.
struct PersistOptions {
    std::optional<bool> encode = std::nullopt;
    std::optional<std::string> password = std::nullopt;
    std::shared_ptr<ISerializer> serializer = nullptr;
    std::shared_ptr<IEncoder> encoder = nullptr;
    std::optional<TextEncoding> encoding = std::nullopt;
    std::optional<SavePath> savePath = std::nullopt;
};

// What a save or load notification carries: the record, the identifier as the caller gave it and the
// parameters the operation used. Valid during the call only.
struct PersistEventArgs {
    const void* record = nullptr;  // the saved record, or the loaded one (nullptr: the empty default)
    const RecordType* type = nullptr;
    std::string identifier;
    bool encode = false;
    std::string password;
    std::shared_ptr<ISerializer> serializer;
    std::shared_ptr<IEncoder> encoder;
    TextEncoding encoding = TextEncoding::UTF8;
    SavePath savePath = SavePath::PersistentDataPath;

    // The record as a T, or nullptr when it is none or of another class.
    template <class T>
    const T* As() const {
        return record != nullptr && type != nullptr && type->type == typeid(T) ? static_cast<const T*>(record)
                                                                               : nullptr;
    }
};

using SaveHandler = std::function<void(const PersistEventArgs&)>;
using LoadHandler = std::function<void(const PersistEventArgs&)>;

class IPersist {
public:
    virtual ~IPersist() = default;

    // --- Notifications: a handler is called while its subscription holds it (an empty one registers
    // nothing); a subscription kept past the service does nothing ---
    [[nodiscard]] virtual Core::Subscription AddOnSaved(SaveHandler handler) = 0;
    [[nodiscard]] virtual Core::Subscription AddOnLoaded(LoadHandler handler) = 0;

    // --- Settings. Reading an empty serializer, encoder or encoding creates the default and keeps it. ---
    virtual std::shared_ptr<ISerializer> Serializer() = 0;
    virtual void SetSerializer(std::shared_ptr<ISerializer> serializer) = 0;
    virtual std::shared_ptr<IEncoder> Encoder() = 0;
    virtual void SetEncoder(std::shared_ptr<IEncoder> encoder) = 0;
    virtual TextEncoding DefaultEncoding() = 0;
    virtual void SetDefaultEncoding(std::optional<TextEncoding> encoding) = 0;
    virtual bool Encode() const = 0;
    virtual void SetEncode(bool encode) = 0;
    virtual Persist::SavePath SavePath() const = 0;
    virtual void SetSavePath(Persist::SavePath root) = 0;
    virtual const std::string& EncodePassword() const = 0;
    virtual void SetEncodePassword(std::string password) = 0;
    virtual bool LogError() const = 0;
    virtual void SetLogError(bool logError) = 0;

    // --- Save<T> (identifier, record, ...) ---
    template <Record T>
    void Save(const std::string& identifier, const T& record) {
        SaveRecord(identifier, &record, RecordTypeOf<T>(), {});
    }
    template <Record T>
    void Save(const std::string& identifier, const T& record, bool encode) {
        SaveRecord(identifier, &record, RecordTypeOf<T>(), {.encode = encode});
    }
    template <Record T>
    void Save(const std::string& identifier, const T& record, std::string password) {
        SaveRecord(identifier, &record, RecordTypeOf<T>(), {.password = std::move(password)});
    }
    template <Record T>
    void Save(const std::string& identifier, const T& record, const char* password) {
        Save(identifier, record, std::string(password ? password : ""));
    }
    template <Record T>
    void Save(const std::string& identifier, const T& record, std::shared_ptr<ISerializer> serializer) {
        SaveRecord(identifier, &record, RecordTypeOf<T>(), {.serializer = std::move(serializer)});
    }
    template <Record T>
    void Save(const std::string& identifier, const T& record, std::shared_ptr<IEncoder> encoder) {
        SaveRecord(identifier, &record, RecordTypeOf<T>(), {.encoder = std::move(encoder)});
    }
    template <Record T>
    void Save(const std::string& identifier, const T& record, TextEncoding encoding) {
        SaveRecord(identifier, &record, RecordTypeOf<T>(), {.encoding = encoding});
    }
    template <Record T>
    void Save(const std::string& identifier, const T& record, Persist::SavePath root) {
        SaveRecord(identifier, &record, RecordTypeOf<T>(), {.savePath = root});
    }
    template <Record T>
    void Save(const std::string& identifier, const T& record, bool encode, std::string password,
              std::shared_ptr<ISerializer> serializer, std::shared_ptr<IEncoder> encoder,
              TextEncoding encoding, Persist::SavePath root) {
        SaveRecord(identifier, &record, RecordTypeOf<T>(),
                   {encode, std::move(password), std::move(serializer), std::move(encoder), encoding, root});
    }
    template <Record T>
    void Save(const std::string& identifier, const T& record, const PersistOptions& options) {
        SaveRecord(identifier, &record, RecordTypeOf<T>(), options);
    }

    // --- Load<T> (identifier, ...): the record, or the default value (nullptr unless given) ---
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier) {
        return Load<T>(identifier, std::shared_ptr<T>(), PersistOptions{});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<T> defaultValue) {
        return Load<T>(identifier, std::move(defaultValue), PersistOptions{});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, bool encode, std::string password) {
        return Load<T>(identifier, nullptr, {.encode = encode, .password = std::move(password)});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<ISerializer> serializer) {
        return Load<T>(identifier, nullptr, {.serializer = std::move(serializer)});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<IEncoder> encoder) {
        return Load<T>(identifier, nullptr, {.encoder = std::move(encoder)});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, TextEncoding encoding) {
        return Load<T>(identifier, nullptr, {.encoding = encoding});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, Persist::SavePath root) {
        return Load<T>(identifier, nullptr, {.savePath = root});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<T> defaultValue, bool encode) {
        return Load<T>(identifier, std::move(defaultValue), {.encode = encode});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<T> defaultValue,
                            std::string password) {
        return Load<T>(identifier, std::move(defaultValue), {.password = std::move(password)});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<T> defaultValue,
                            const char* password) {
        return Load<T>(identifier, std::move(defaultValue), std::string(password ? password : ""));
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<T> defaultValue,
                            std::shared_ptr<ISerializer> serializer) {
        return Load<T>(identifier, std::move(defaultValue), {.serializer = std::move(serializer)});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<T> defaultValue,
                            std::shared_ptr<IEncoder> encoder) {
        return Load<T>(identifier, std::move(defaultValue), {.encoder = std::move(encoder)});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<T> defaultValue,
                            TextEncoding encoding) {
        return Load<T>(identifier, std::move(defaultValue), {.encoding = encoding});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<T> defaultValue,
                            Persist::SavePath root) {
        return Load<T>(identifier, std::move(defaultValue), {.savePath = root});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<T> defaultValue, bool encode,
                            std::string password, std::shared_ptr<ISerializer> serializer,
                            std::shared_ptr<IEncoder> encoder, TextEncoding encoding,
                            Persist::SavePath root) {
        return Load<T>(
            identifier, std::move(defaultValue),
            {encode, std::move(password), std::move(serializer), std::move(encoder), encoding, root});
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& identifier, std::shared_ptr<T> defaultValue,
                            const PersistOptions& options) {
        return std::static_pointer_cast<T>(
            LoadRecord(identifier, RecordTypeOf<T>(), std::move(defaultValue), options));
    }

    // --- Files ---
    bool Exists(const std::string& identifier) { return Exists(identifier, SavePath()); }
    // True when a file or a folder is there (without file access: a stored value).
    virtual bool Exists(const std::string& identifier, Persist::SavePath root) = 0;
    void Delete(const std::string& identifier) { Delete(identifier, SavePath()); }
    // Nothing when it does not exist.
    virtual void Delete(const std::string& identifier, Persist::SavePath root) = 0;
    // Clear and DeleteAll do the same: every file directly in the root and every subfolder, whole.
    void Clear() { DeleteAll(SavePath()); }
    void Clear(Persist::SavePath root) { DeleteAll(root); }
    void DeleteAll() { DeleteAll(SavePath()); }
    // Throws std::invalid_argument for a root value that is no member.
    virtual void DeleteAll(Persist::SavePath root) = 0;
    // Full paths of the files (or subfolders) one level below the root, or below root/identifier;
    // empty when that is no folder. Sorted.
    std::vector<std::string> GetFiles() { return GetFiles("", SavePath()); }
    std::vector<std::string> GetFiles(const std::string& identifier) {
        return GetFiles(identifier, SavePath());
    }
    virtual std::vector<std::string> GetFiles(const std::string& identifier, Persist::SavePath root) = 0;
    std::vector<std::string> GetDirectories() { return GetDirectories("", SavePath()); }
    std::vector<std::string> GetDirectories(const std::string& identifier) {
        return GetDirectories(identifier, SavePath());
    }
    virtual std::vector<std::string> GetDirectories(const std::string& identifier,
                                                    Persist::SavePath root) = 0;
    // Whether records go to files (true on this platform) or to the preferences store.
    virtual bool IOSupported() const = 0;
    // True when the text is an absolute path that resolves.
    virtual bool IsFilePath(const std::string& text) const = 0;

    // --- The erased full forms behind the templates ---
    virtual void SaveRecord(const std::string& identifier, const void* record, const RecordType& type,
                            const PersistOptions& options) = 0;
    virtual std::shared_ptr<void> LoadRecord(const std::string& identifier, const RecordType& type,
                                             std::shared_ptr<void> defaultValue,
                                             const PersistOptions& options) = 0;
};

// Start (no error) and quit (nothing) of the persistence service.
class IPersistInternal : public IManagerInternal {};

}  // namespace Norvik::Extra::Persist

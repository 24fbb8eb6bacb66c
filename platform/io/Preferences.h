#pragma once
// The key-value preferences store: typed values (32-bit integer, single-precision float, text) under
// text keys, kept in memory and written to one file by Save() (atomic replace, owner-only).
//
// A key holds one value of one type: setting a key with another type replaces the old value, and a
// getter of another type than the stored one gives its default, as if the key were absent (HasKey
// is still true). Floats are stored in a text form that reads back bit for bit.
//
// The file is read once, at construction. A file that cannot be understood is moved aside to
// "<file>.corrupt" (an error is logged, naming only the path) and the store starts empty; it never
// throws. Values never reach the log. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Io {

class Preferences {
public:
    // "<AppPaths::persistentDataPath()>/preferences.json", the store the game uses.
    static std::filesystem::path DefaultFile();

    // Opens the store backed by file (the file may be missing: the store starts empty; its folder is
    // created by the first Save()).
    explicit Preferences(std::filesystem::path file);
    // Writes pending changes, as the app does when it exits normally.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Setters return false, log an error and store nothing when the key (or, for SetString, the
    // value) is not valid UTF-8: such a text cannot be written to the file without changing it.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store to its file (creating the folder when needed) as one atomic replace, done
    // when this returns; the flush to the disk follows with the frame's other writes
    // (Files::Sync::Deferred). False, with an error in the log, when the write failed; the values stay in
    // memory, so a later Save() can still write them.
    bool Save();

private:
    using Value = std::variant<int32_t, float, std::string>;

    void Load();
    bool Set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    // Set when an unreadable file could not be moved aside: Save() then refuses to overwrite it.
    bool keepExistingFile_ = false;
};

}  // namespace Io

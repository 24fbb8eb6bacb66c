/*
 * Keeps typed preferences in one in-memory map and moves them to and from a JSON file.
 * Construction reads the file through Load, which fills a temporary map and swaps it in only when
 * each entry passed its checks. The getters look only at the map, and the setters funnel through
 * Set, which marks the store dirty, as do deletions that remove something. Save rebuilds the full
 * text from the map and clears the mark on success, and the destructor saves when the mark is
 * still set. A flag raised by a failed Load blocks Save for the rest of the object's life.
 */
#include "platform/io/Preferences.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace Io {

// File layout: one object per type, each mapping keys to values, keys sorted:
//   {"float":{"volume":"0.8"},"int":{"VEXA_open_times":3},"string":{"last_date":"2023-11-14"}}
// Floats are texts that read back bit for bit (shortest round-trip digits; NaN keeps its bits).

namespace {

// Load accepts these three section names and no others, so an unknown top-level member makes the
// whole file count as unreadable.
constexpr std::string_view kIntSection = "int";
constexpr std::string_view kFloatSection = "float";
constexpr std::string_view kStringSection = "string";

// A NaN is spelled by its bit pattern, such as "nan:7fc00000", because a plain "nan" would lose
// the sign and payload. Other values, infinities included, use to_chars without a precision, which
// gives the shortest digits that read back to the same float: 0.8f becomes "0.8", not
// "0.800000012".
std::string FloatToStoredText(float value) {
    if (std::isnan(value)) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "nan:%08x", bits);
        return buffer;
    }
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// Accepts what FloatToStoredText writes and gives nullopt for text with leftovers, such as "0.8x",
// or out of float range. A bare "nan" is refused too, since NaN must come in the bit form.
std::optional<float> FloatFromStoredText(std::string_view text) {
    if (text.starts_with("nan:")) {
        uint32_t bits = 0;
        auto [end, ec] = std::from_chars(text.data() + 4, text.data() + text.size(), bits, 16);
        // The length must be 12, four for "nan:" and eight hex digits, so a shortened pattern is
        // refused even when it parses as a number.
        if (ec != std::errc() || end != text.data() + text.size() || text.size() != 12) {
            return std::nullopt;
        }
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // The bits must really be a NaN: "nan:3f800000" would decode to 1.0 and is refused.
        return std::isnan(value) ? std::optional<float>(value) : std::nullopt;
    }
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || std::isnan(value)) {
        return std::nullopt;
    }
    return value;
}

// An integer literal within 32 bits (an unsigned literal past 2^63 must not wrap into range).
bool FitsInt32(const Json::Value& value) {
    // Tested first because is_number_integer() is also true for unsigned values. Read as int64_t,
    // 18446744073709551615 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    }
    return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
           value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

}  // namespace

std::filesystem::path Preferences::DefaultFile() {
    return AppPaths::persistentDataPath() / "preferences.json";
}

// Load runs after the default member initializers, so it may set keepExistingFile_ without that
// being reset afterwards.
Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// A failed save here is only logged, as a destructor has no way to return the result.
Preferences::~Preferences() {
    if (dirty_) {
        Save();
    }
}

void Preferences::Load() {
    const Core::Result<std::string> read = Files::Read(file_);
    // A missing file is the normal first start: the store stays empty, nothing is logged and
    // nothing is moved aside. Other read errors go on to the path that sets the file aside.
    if (read.status().kind() == Core::StatusKind::NotFound) {
        return;
    }
    std::string problem;
    if (!read.ok()) {
        problem = read.status().message();
    } else {
        // All or nothing: a file with one bad entry is not half-loaded.
        std::map<std::string, Value, std::less<>> loaded;
        const Core::Result<Json::Value> parsed = Json::Parse(*read);
        if (!parsed.ok()) {
            problem = parsed.status().message();
        } else if (!parsed->is_object()) {
            problem = "not a JSON object";
        } else {
            for (const auto& [section, entries] : parsed->items()) {
                if (!entries.is_object() ||
                    (section != kIntSection && section != kFloatSection && section != kStringSection)) {
                    problem = "unexpected member \"" + section + "\"";
                    break;
                }
                for (const auto& [key, value] : entries.items()) {
                    // Stays empty when the value's type does not suit its section or its text or
                    // range is refused, which the check below turns into a problem for the whole
                    // file.
                    std::optional<Value> v;
                    if (section == kIntSection && FitsInt32(value)) {
                        v = static_cast<int32_t>(value.get<int64_t>());
                    } else if (section == kFloatSection && value.is_string()) {
                        if (auto f = FloatFromStoredText(value.get_ref<const std::string&>())) {
                            v = *f;
                        }
                    } else if (section == kStringSection && value.is_string()) {
                        v = value.get<std::string>();
                    }
                    // A key in two sections breaks "one key, one value".
                    if (!v || !loaded.emplace(key, std::move(*v)).second) {
                        problem = "bad entry in \"" + section + "\"";
                        break;
                    }
                }
                // The inner break leaves only the entry loop, so the section loop has to be
                // stopped separately.
                if (!problem.empty()) {
                    break;
                }
            }
        }
        if (problem.empty()) {
            // Loading leaves dirty_ false, so a store that is only read is not written back by the
            // destructor.
            values_ = std::move(loaded);
            return;
        }
    }

    // Keep the unreadable file for inspection and start empty; never write over it.
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        // The unreadable file still sits at file_, so a later Save would replace it; this flag
        // makes Save refuse.
        keepExistingFile_ = true;
        Core::Log::Error("Preferences: cannot read " + file_.string() + " (" + problem +
                         "); starting empty, and it cannot be moved aside (" + ec.message() +
                         "), so it will not be overwritten");
        return;
    }
    Core::Log::Error("Preferences: cannot read " + file_.string() + " (" + problem + "); moved it to " +
                     aside.string() + " and starting empty");
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    // The map's std::less<> comparator allows lookup by string_view without building a
    // std::string.
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const auto* value = std::get_if<int32_t>(&it->second);
    // get_if gives null when the key holds another type, so a key stored as text falls back to the
    // default here, with no conversion.
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* value = std::get_if<std::string>(&it->second)) {
            return *value;
        }
    }
    return std::string(defaultValue);
}

// Shared by the three typed setters. The key is checked before the map is touched, so a refused
// call leaves both the old value and dirty_ as they were.
bool Preferences::Set(std::string_view key, Value value) {
    if (!Json::IsValidUtf8(key)) {
        Core::Log::Error("Preferences: a key that is not valid UTF-8 was not stored");
        return false;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Assigning the variant also replaces its type, which keeps a key from ending up in two
        // sections, something Load would refuse.
        it->second = std::move(value);
    }
    dirty_ = true;
    return true;
}

bool Preferences::SetInt(std::string_view key, int32_t value) {
    return Set(key, value);
}

bool Preferences::SetFloat(std::string_view key, float value) {
    return Set(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    if (!Json::IsValidUtf8(value)) {
        // The key is safe to name only when it is valid text; the value itself is never logged.
        Core::Log::Error("Preferences: a value that is not valid UTF-8 was not stored");
        return false;
    }
    return Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        // Deleting an absent key changes nothing, so it does not cause a write.
        dirty_ = true;
    }
}

void Preferences::DeleteAll() {
    if (!values_.empty()) {
        values_.clear();
        dirty_ = true;
    }
}

// Writes whether or not anything is dirty. On failure dirty_ keeps its value, so pending changes
// are tried again by the next call or by the destructor.
bool Preferences::Save() {
    if (keepExistingFile_) {
        Core::Log::Error("Preferences: not saved: " + file_.string() + " could not be read nor moved aside");
        return false;
    }
    Json::RecordWriter writer;
    writer.BeginObject();
    // Three passes keep each section's keys sorted, as the map is.
    writer.Key(kFloatSection).BeginObject();
    // Each pass picks one type from the shared map. A type without entries still gets an empty
    // object, so an empty store is written as {"float":{},"int":{},"string":{}}, which Load
    // accepts.
    for (const auto& [key, value] : values_) {
        if (const auto* f = std::get_if<float>(&value)) {
            writer.Key(key).String(FloatToStoredText(*f));
        }
    }
    writer.EndObject();
    writer.Key(kIntSection).BeginObject();
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            writer.Key(key).Int(*i);
        }
    }
    writer.EndObject();
    writer.Key(kStringSection).BeginObject();
    for (const auto& [key, value] : values_) {
        if (const auto* s = std::get_if<std::string>(&value)) {
            writer.Key(key).String(*s);
        }
    }
    writer.EndObject();
    writer.EndObject();

    const auto folder = file_.parent_path();
    // A bare file name has an empty parent path, meaning the current folder, so there is nothing
    // to create.
    Core::Status saved = folder.empty() ? Core::Status::Ok() : Files::CreateDirectories(folder);
    if (saved.ok()) {
        saved = Files::WriteAtomic(file_, writer.Text(), Files::Sync::Deferred);
    }
    if (!saved.ok()) {
        Core::Log::Error("Preferences: cannot save: " + saved.message());
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace Io

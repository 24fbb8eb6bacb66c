/*
 * Converts table files between JSON text and the game's binary form, with one set of templates
 * driven by the reflected members of each row type. A build looks the table up by name, parses the
 * text, fills rows through the recursive FromJson and serialises them. It then loads the resulting
 * bytes with the table class before handing them out. A dump runs the other way: the table class
 * reads the bytes and ToJson walks its rows. The kKinds array ties both directions to a table
 * name, so a table must be listed there to be reachable. Faults in the source or the bytes travel
 * as Core::Status, and the table classes' SerializationError is caught and turned into one.
 */
#include "tools/tables/TableTool.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/data/EnumNames.h"
#include "game/data/Tables.h"
#include "game/reflect/Members.h"
#include "platform/io/Files.h"
#include "tools/tables/ByteWriter.h"

namespace Tools {

namespace {

using Json = nlohmann::ordered_json;

// `where` is the path built up during the descent, such as game_tbtask[3].name, so a message
// points at the exact value.
Core::Status Fail(const std::string& where, const std::string& what) {
    return Core::InvalidArgumentError(where + ": " + what);
}

// --- JSON -> values ------------------------------------------------------------------------------------

template <class T>
Core::Status FromJson(const Json& j, T& out, const std::string& where);

// Range-checks before narrowing, so nothing wraps: 3000000000 for an int32_t is above 2147483647
// and falls through to the error. A number written with a fraction or exponent, even 1.0, is
// stored as floating point by the parser and is refused too.
template <class Int>
Core::Status IntegerFromJson(const Json& j, Int& out, const std::string& where, const char* kind) {
    // This test has to come first because is_number_integer() is also true for unsigned values.
    // The parser stores non-negative integers as unsigned, and one above the int64_t maximum would
    // change value if read through the signed branch.
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
            out = static_cast<Int>(v);
            return Core::Status::Ok();
        }
    } else if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max()) {
            out = static_cast<Int>(v);
            return Core::Status::Ok();
        }
    }
    return Fail(where, std::string("expected a ") + kind + ", found " + j.dump());
}

// Picks the conversion from the type of the destination, not from the JSON, so nothing is coerced:
// "5" does not fill an integer and 1 does not fill a bool. Lists and nested rows recurse, each
// level extending `where`. On failure `out` may be partly filled, so callers drop it.
template <class T>
Core::Status FromJson(const Json& j, T& out, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            return Fail(where, "expected true or false, found " + j.dump());
        }
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return IntegerFromJson<int32_t>(j, out, where, "32-bit integer");
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return IntegerFromJson<int64_t>(j, out, where, "64-bit integer");
    } else if constexpr (std::is_same_v<T, float>) {
        // A non-number becomes NaN, so the one check below covers both a wrong type and a
        // magnitude beyond float, such as 1e39. Whole numbers are accepted here.
        const double d = j.is_number() ? j.get<double>() : std::nan("");
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            return Fail(where, "expected a number that fits a float, found " + j.dump());
        }
        out = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            return Fail(where, "expected a text, found " + j.dump());
        }
        out = j.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        // Stays empty for a non-string as well as for an unknown name, so a numeric enum value
        // gets the same error listing the accepted names.
        std::optional<T> v;
        if (j.is_string()) {
            v = cfg::EnumParse<T>(j.get<std::string>());
        }
        if (!v) {
            std::string names;
            for (auto n : cfg::EnumNames<T>::Names) {
                names += (names.empty() ? "" : ", ") + std::string(n);
            }
            return Fail(where, "expected one of " + names + ", found " + j.dump());
        }
        out = *v;
    } else if constexpr (cfg::IsVector<T>::value) {
        if (!j.is_array()) {
            return Fail(where, "expected an array, found " + j.dump());
        }
        // Elements are appended, so anything already in the vector has to go first.
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            if (Core::Status s = FromJson(j[i], element, where + "[" + std::to_string(i) + "]"); !s.ok()) {
                return s;
            }
            out.push_back(std::move(element));
        }
    } else if constexpr (Reflect::HasMembers<T>) {
        if (!j.is_object()) {
            return Fail(where, "expected an object, found " + j.dump());
        }
        // The first fault in member order is the one reported.
        Core::Status status;
        // The visitor cannot break out of ForEachMember, so once a field has failed the remaining
        // calls return at once and leave the first status in place.
        Reflect::ForEachMember(out, [&](const char* name, auto& field) {
            if (!status.ok()) {
                return;
            }
            auto it = j.find(name);
            status = it == j.end() ? Fail(where, std::string("field \"") + name + "\" is missing")
                                   : FromJson(*it, field, where + "." + name);
        });
        if (!status.ok()) {
            return status;
        }
        // Every member is known to be present by now, so this pass looks only for extra keys.
        // Without it a misspelt key beside the correct one would be ignored silently.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            Reflect::ForEachMember(out,
                                   [&](const char* name, const auto&) { known = known || it.key() == name; });
            if (!known) {
                return Fail(where, "unknown field \"" + it.key() + "\"");
            }
        }
    } else {
        // The condition depends on T, so it fires only when a row type really contains a field
        // that no branch above handles.
        static_assert(cfg::kUnsupportedField<T>, "not a table field type");
    }
    return Core::Status::Ok();
}

// --- values -> JSON ------------------------------------------------------------------------------------

// The shortest decimal text that reads back as the same float, as a JSON number (not the double's digits).
Json FloatJson(float f) {
    std::array<char, 32> buf{};
    // to_chars on the float itself gives the shortest digits. For 0.1f that is "0.1", which is
    // then parsed as the double 0.1, whereas widening the float directly would print
    // 0.10000000149011612.
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), f);
    (void)ec;
    return Json(std::stod(std::string(buf.data(), end)));
}

// Mirrors the branches of FromJson. Types needing no special form, such as bool, integers and
// strings, go straight to the Json constructor.
template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        return cfg::EnumToString(value);
    } else if constexpr (cfg::IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& element : value) {
            a.push_back(ToJson(element));
        }
        return a;
    } else if constexpr (Reflect::HasMembers<T>) {
        Json o = Json::object();
        // Json is the ordered variant, so keys come out in member order instead of sorted by name.
        Reflect::ForEachMember(value, [&](const char* name, const auto& field) { o[name] = ToJson(field); });
        return o;
    } else {
        return Json(value);
    }
}

// --- tables ----------------------------------------------------------------------------------------------

template <class Table>
constexpr bool kOneRow = std::is_base_of_v<cfg::OneTable<typename Table::RowType>, Table>;

// The output is a row count followed by the rows in source order. A one-row table has the same
// layout with a count of 1, although its source is a bare object and not an array.
template <class Table>
Core::Result<std::string> Build(const Json& source) {
    using Row = typename Table::RowType;
    const std::string where = Table::FileName;
    ByteWriter out;
    if constexpr (kOneRow<Table>) {
        Row row;
        if (Core::Status s = FromJson(source, row, where); !s.ok()) {
            return s;
        }
        out.WriteInt(1);
        WriteValue(out, row);
    } else {
        if (!source.is_array()) {
            // Names just the JSON type, since printing the value could put a whole document in the
            // message.
            return Fail(where, "expected an array of rows, found " + std::string(source.type_name()));
        }
        out.WriteInt(static_cast<int32_t>(source.size()));
        for (size_t i = 0; i < source.size(); ++i) {
            Row row;
            if (Core::Status s = FromJson(source[i], row, where + "[" + std::to_string(i) + "]"); !s.ok()) {
                return s;
            }
            WriteValue(out, row);
        }
    }
    // The game's table class reports a table it refuses by throwing.
    try {
        // The table is constructed only for its checks and then discarded; the bytes returned are
        // the ones written above.
        cfg::ByteReader check(out.Bytes());
        Table table(check);
    } catch (const cfg::SerializationError& e) {
        return Fail(where, e.what());
    }
    return out.Bytes();
}

// The same exception that means a bad source in Build means bad input bytes here, hence the
// different status kind.
template <class Table>
Core::Result<Json> Dump(const std::string& bytes) {
    cfg::ByteReader buf(bytes);
    try {
        Table table(buf);
        if constexpr (kOneRow<Table>) {
            return ToJson(table.Data());
        } else {
            return ToJson(table.DataList());
        }
    } catch (const cfg::SerializationError& e) {
        return Core::DataLossError(std::string(Table::FileName) + ": " + e.what());
    }
}

// Plain function pointers hide the table type, so tables with unrelated row types can share one
// array and be chosen by name at run time.
struct Kind {
    const char* name;
    Core::Result<std::string> (*build)(const Json&);
    Core::Result<Json> (*dump)(const std::string&);
};

template <class Table>
constexpr Kind KindOf() {
    return {Table::FileName, &Build<Table>, &Dump<Table>};
}

// In load order.
constexpr std::array<Kind, 9> kKinds{
    KindOf<cfg::Localization::TbLocalization>(),
    KindOf<cfg::Localization::TbFont>(),
    KindOf<cfg::Game::TbDailyConfig>(),
    KindOf<cfg::Game::TbTask>(),
    KindOf<cfg::Game::TbGlobalConfig>(),
    KindOf<cfg::Game::TbPayline>(),
    KindOf<cfg::Game::TbLotto>(),
    KindOf<cfg::Game::TbRedeemGift>(),
    KindOf<cfg::Game::TbRedPoint>(),
};

// Matches the whole name exactly. The pointer refers into the constexpr kKinds array, so it stays
// valid for the life of the program.
Core::Result<const Kind*> FindKind(std::string_view name) {
    for (const Kind& k : kKinds) {
        if (name == k.name) {
            return &k;
        }
    }
    std::string names;
    for (const Kind& k : kKinds) {
        names += (names.empty() ? "" : ", ") + std::string(k.name);
    }
    return Core::NotFoundError("unknown table \"" + std::string(name) + "\" (tables: " + names + ")");
}

Core::Result<std::string> ReadFile(const std::filesystem::path& path) {
    Core::Result<std::string> bytes = Io::Files::Read(path);
    if (!bytes.ok()) {
        // Keeps the kind of the original failure but replaces its message with one that names the
        // path.
        return Core::Status(bytes.status().kind(), path.string() + ": cannot be read");
    }
    return bytes;
}

}  // namespace

Core::Result<std::string> BuildTable(std::string_view tableName, std::string_view jsonText) {
    Core::Result<const Kind*> kind = FindKind(tableName);
    if (!kind.ok()) {
        return kind.status();
    }
    // The false argument turns off parse exceptions; malformed text yields a discarded value,
    // tested next.
    Json source = Json::parse(jsonText, nullptr, false);
    if (source.is_discarded()) {
        return Core::InvalidArgumentError(std::string(tableName) + ": the source is not valid JSON");
    }
    return (*kind)->build(source);
}

Core::Result<std::string> DumpTable(std::string_view tableName, const std::string& bytes) {
    Core::Result<const Kind*> kind = FindKind(tableName);
    if (!kind.ok()) {
        return kind.status();
    }
    Core::Result<Json> dumped = (*kind)->dump(bytes);
    if (!dumped.ok()) {
        return dumped.status();
    }
    return dumped->dump(2) + "\n";
}

Core::Status BuildAll(const std::filesystem::path& srcDir, const std::filesystem::path& outDir) {
    std::error_code ec;
    // A directory that already exists is not an error.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        return Core::IoError(outDir.string() + ": " + ec.message());
    }
    // Build everything before writing anything, so a bad source leaves the old files as they were.
    std::array<std::string, kKinds.size()> built;
    for (size_t i = 0; i < kKinds.size(); ++i) {
        const std::filesystem::path src = srcDir / (std::string(kKinds[i].name) + ".json");
        Core::Result<std::string> text = ReadFile(src);
        // `text` holds the JSON source first and the table bytes after a successful build, so the
        // single check below handles a failed read and a failed build alike.
        if (text.ok()) {
            text = BuildTable(kKinds[i].name, *text);
        }
        if (!text.ok()) {
            return Core::Status(text.status().kind(), src.string() + ": " + text.status().message());
        }
        built[i] = *std::move(text);
    }
    // built[i] belongs to kKinds[i], so both loops must use the same order. A failed write stops
    // the loop, leaving the files written before it in place.
    for (size_t i = 0; i < kKinds.size(); ++i) {
        const std::filesystem::path dst = outDir / (std::string(kKinds[i].name) + ".bytes");
        std::ofstream out(dst, std::ios::binary | std::ios::trunc);
        out.write(built[i].data(), static_cast<std::streamsize>(built[i].size()));
        // Flushing pushes buffered bytes out so that a late write error shows here. The stream
        // also stays failed if opening or writing went wrong, so this one test covers all three.
        if (!out.flush()) {
            return Core::IoError(dst.string() + ": cannot be written");
        }
    }
    return Core::Status::Ok();
}

Core::Result<std::string> DumpFile(const std::filesystem::path& file) {
    if (file.extension() != ".bytes") {
        return Core::InvalidArgumentError(file.string() + ": not a table file (expected <table>.bytes)");
    }
    Core::Result<std::string> bytes = ReadFile(file);
    if (!bytes.ok()) {
        return bytes.status();
    }
    // The stem drops both directory and extension: out/game_tbtask.bytes looks up game_tbtask. A
    // renamed file is therefore read as another table or not found.
    return DumpTable(file.stem().string(), *bytes);
}

}  // namespace Tools

// The record text: member order, value texts, escapes, maps, and reading back.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/persist/BaseEntity.h"
#include "framework/persist/Record.h"
#include "framework/persist/serializers/BinarySerializer.h"
#include "framework/persist/serializers/JsonSerializer.h"
#include "framework/persist/serializers/XmlSerializer.h"
#include "framework/persist/types/SaveTypes.h"
#include "platform/core/Log.h"

namespace {

using namespace Norvik::Extra::Persist;

enum class Kind { Plain, Golden };
// The parameter serves only through its type: the record code can find this table by
// argument-dependent lookup, so it belongs in the namespace of Kind. The names are what the text
// holds, and a name missing here, such as "Silver", makes a record unreadable.
constexpr auto PersistEnumNames(Kind) {
    return std::array{std::pair{Kind::Plain, "Plain"}, std::pair{Kind::Golden, "Golden"}};
}

struct Inner {
    int32_t a = 0;
    static constexpr auto Fields() { return std::tuple{Member("a", &Inner::a)}; }
};

// Carries one member of each kind the serializers have to handle. Fields() sets the order in the
// text; Id is not listed because it comes from BaseEntity and is written after these members.
struct Sample : BaseEntity<Sample> {
    float F = 0;
    double D = 0;
    int64_t Stamp = 0;
    bool On = false;
    Kind K = Kind::Plain;
    std::string Text;
    std::map<int32_t, int32_t> ByNumber;
    std::map<std::string, int32_t> ByName;
    std::vector<int32_t> List;
    std::optional<Inner> Maybe;
    Inner Nested;
    static constexpr auto Fields() {
        return std::tuple{Member("F", &Sample::F),
                          Member("D", &Sample::D),
                          Member("Stamp", &Sample::Stamp),
                          Member("On", &Sample::On),
                          Member("K", &Sample::K),
                          Member("Text", &Sample::Text),
                          Member("ByNumber", &Sample::ByNumber),
                          Member("ByName", &Sample::ByName),
                          Member("List", &Sample::List),
                          Member("Maybe", &Sample::Maybe),
                          Member("Nested", &Sample::Nested)};
    }
};

std::string Written(const Sample& s) {
    std::ostringstream out;
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(Serializers::JsonSerializer().Serialize(s, out, TextEncoding::UTF8));
    return out.str();
}

// Gives null when the text does not fit, so callers check the result before they use it.
std::shared_ptr<Sample> Read(const std::string& bytes) {
    std::istringstream in(bytes);
    return Serializers::JsonSerializer().Deserialize<Sample>(in, TextEncoding::UTF8);
}

TEST(JsonSerializer, WritesMembersInOrderWithTheBaseLastAndTheMark) {
    Sample s;
    s.F = 1.0f;
    s.D = 0.5;
    s.Stamp = 1700000000123LL;
    s.On = true;
    s.K = Kind::Golden;
    s.Text = "x";
    // A map with number keys is written as a list of Key and Value objects, while the map with
    // text keys below becomes a plain object.
    s.ByNumber = {{3, 1}};
    // Filled with b first on purpose: std::map keeps its keys sorted, so "a" comes first in the
    // text.
    s.ByName = {{"b", 2}, {"a", 1}};
    s.List = {1, 2};
    s.Nested.a = 7;
    s.SetId(4);
    EXPECT_EQ(
        Written(s),
        "\xEF\xBB\xBF{\"F\":1.0,\"D\":0.5,\"Stamp\":1700000000123,\"On\":true,\"K\":\"Golden\",\"Text\":"
        "\"x\","
        "\"ByNumber\":[{\"Key\":3,\"Value\":1}],\"ByName\":{\"a\":1,\"b\":2},\"List\":[1,2],\"Maybe\":null,"
        "\"Nested\":{\"a\":7},\"Id\":4}");
}

TEST(JsonSerializer, ValueTexts) {
    struct Case {
        float f;
        double d;
        std::string text;
        const char* expected;  // the F, D and Text members as written
    };
    const Case cases[] = {
        {0.5f, 1.0, "", "\"F\":0.5,\"D\":1.0,"},
        {3.14159265f, 3.14159265358979, "", "\"F\":3.141593,\"D\":3.14159265358979,"},
        {0.1f, 0.1, "", "\"F\":0.1,\"D\":0.1,"},
        {100.0f, 1e20, "", "\"F\":100.0,\"D\":1E+20,"},
        {0, 0, "q\"b\\s", "\"Text\":\"q\\\"b\\\\s\""},
        {0, 0, "\t\n\r\b\f", "\"Text\":\"\\t\\n\\r\\b\\f\""},
        {0, 0, "\xC3\xA9\xE2\x82\xAC", "\"Text\":\"\\u00e9\\u20ac\""},
        {0, 0, "\xF0\x9F\x98\x80", "\"Text\":\"\\ud83d\\ude00\""},
    };
    for (const Case& c : cases) {
        Sample s;
        s.F = c.f;
        s.D = c.d;
        s.Text = c.text;
        // Only the fragment is searched for, so a case need not spell out the members it has no
        // interest in.
        EXPECT_NE(Written(s).find(c.expected), std::string::npos) << c.expected << " in " << Written(s);
    }
}

TEST(JsonSerializer, ReadsWithOrWithoutTheMarkAndKeepsConstructorValuesOfMissingMembers) {
    for (const std::string& prefix : {std::string("\xEF\xBB\xBF"), std::string()}) {
        std::shared_ptr<Sample> s = Read(
            prefix +
            "{\"F\":2.5,\"K\":\"Golden\",\"ByNumber\":[{\"Key\":3,\"Value\":1}],\"Unknown\":[1],\"Id\":9}");
        ASSERT_TRUE(s);
        EXPECT_EQ(s->F, 2.5f);
        EXPECT_EQ(s->K, Kind::Golden);
        EXPECT_EQ(s->ByNumber, (std::map<int32_t, int32_t>{{3, 1}}));
        EXPECT_EQ(s->Id(), 9);
        // D and Maybe are not in the text and keep what the constructor gave them; the unknown
        // member is skipped.
        EXPECT_EQ(s->D, 0.0);
        EXPECT_FALSE(s->Maybe.has_value());
    }
}

TEST(JsonSerializer, RoundTripsEveryKindOfMember) {
    Sample s;
    s.F = 0.333333343f;
    s.D = 1.0 / 3.0;
    s.Stamp = -5;
    s.Text = "\xE4\xB8\xAD\"\\";
    s.ByName = {{"k", 3}};
    s.Maybe = Inner{5};
    s.SetId(2);
    std::shared_ptr<Sample> back = Read(Written(s));
    ASSERT_TRUE(back);
    // Compares texts, not members: 1.0 / 3.0 is written with 15 digits and comes back as a
    // slightly different double, but that double gives the same 15 digits when written again.
    EXPECT_EQ(Written(*back), Written(s));
}

TEST(JsonSerializer, TextThatDoesNotFitGivesNothingAndALogLine) {
    // In order: cut off, an array in place of an object, a number for a bool, a name the enum
    // table lacks, an Id of 2^32 that is too large for 32 bits, and a null.
    const char* texts[] = {"{", "[1,2]", "{\"On\":1}", "{\"K\":\"Silver\"}", "{\"Id\":4294967296}", "null"};
    for (const char* text : texts) {
        Core::LogCapture log;
        EXPECT_EQ(Read(text), nullptr) << text;
        // "null" is valid JSON that stands for no object, so the null result is expected and no
        // log line is demanded.
        if (std::string(text) != "null") {
            EXPECT_TRUE(log.Any(Core::LogLevel::Exception)) << text;
        }
    }
}

TEST(JsonSerializer, UnicodeEncodingWritesItsMarkAndReadsBack) {
    Sample s;
    s.Text = "\xC3\xA9";
    std::ostringstream out;
    ASSERT_TRUE(Serializers::JsonSerializer().Serialize(s, out, TextEncoding::Unicode));
    // FF FE is the mark of little-endian UTF-16 and "{" follows as 7B 00. Only three bytes are
    // compared, so the zero byte is left out.
    EXPECT_EQ(out.str().substr(0, 3), std::string("\xFF\xFE{", 3));
    std::istringstream in(out.str());
    auto back = Serializers::JsonSerializer().Deserialize<Sample>(in, TextEncoding::Unicode);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Text, "\xC3\xA9");
}

TEST(OtherSerializers, RoundTripAndRefuseForeignBytes) {
    std::shared_ptr<Serializers::ISerializer> serializers[] = {
        std::make_shared<Serializers::BinarySerializer>(), std::make_shared<Serializers::XmlSerializer>()};
    Sample s;
    s.F = 0.1f;
    s.D = 0.1;
    // Needs more than 32 bits, so a serializer that narrows the value would be caught.
    s.Stamp = 1LL << 40;
    s.K = Kind::Golden;
    // The five characters with a special meaning in XML, which have to be escaped and restored.
    s.Text = "<&>\"'";
    s.ByNumber = {{-3, 1}};
    s.Maybe = Inner{2};
    s.SetId(6);
    for (auto& serializer : serializers) {
        std::ostringstream out;
        ASSERT_TRUE(serializer->Serialize(s, out, TextEncoding::UTF8));
        std::istringstream in(out.str());
        auto back = serializer->Deserialize<Sample>(in, TextEncoding::UTF8);
        ASSERT_TRUE(back);
        // Both sides go through the JSON writer, which covers each listed member and the Id in one
        // comparison, at the precision of the JSON text.
        EXPECT_EQ(Written(*back), Written(s));

        Core::LogCapture log;
        // Good JSON, but foreign to the binary reader and the XML reader alike.
        std::istringstream foreign("{\"F\":1}");
        EXPECT_EQ(serializer->Deserialize<Sample>(foreign, TextEncoding::UTF8), nullptr);
        EXPECT_TRUE(log.Any(Core::LogLevel::Exception));
    }
}

TEST(SaveTypes, ShortFormsFillZeroAndMeshesRoundTrip) {
    Types::QuaternionSave q(Types::Vector3Save(1, 2, 3));
    EXPECT_EQ(q.w, 0.0f);
    Types::Vector4Save v(Core::Vector2{1, 2});
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(v.w, 0.0f);
    // Channels are scaled by 255, rounded and clamped: 0.5 gives 127.5 and so 128, while 2.0 stops
    // at 255.
    Types::Color32Save c(Types::ColorSave(1.0f, 0.5f, 0.0f, 2.0f));
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.a, 255);
    Types::MeshSave mesh;
    mesh.vertices = {{1, 2, 3}};
    mesh.triangles = {0, 0, 0};
    mesh.colors32 = {{1, 2, 3, 4}};
    // Empty lists are still written, as [], so the text names each member of the mesh.
    EXPECT_EQ(
        ToRecordText(mesh),
        "{\"vertices\":[{\"x\":1.0,\"y\":2.0,\"z\":3.0}],\"triangles\":[0,0,0],\"uv\":[],\"normals\":[],"
        "\"colors\":[],\"colors32\":[{\"r\":1,\"g\":2,\"b\":3,\"a\":4}]}");
}

}  // namespace

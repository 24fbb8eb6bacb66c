/*
 * Checks how strings, numbers and whole documents are written as JSON in two styles, record and
 * transport, and how text is parsed back. Several tests walk a table of cases and name the current
 * row with SCOPED_TRACE, so a failure points at its row. kStrings serves two tests: as input for
 * the escapes and as the well-formed counterpart to the broken UTF-8 rows. Sample() sends one
 * sequence of calls through both writers, so the two expected texts differ just where the styles
 * do.
 */
#include "platform/io/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using namespace Io::Json;

// ---------------------------------------------------------------------------------------------------
// Strings

struct StringCase {
    const char* name;
    // A std::string rather than a C string, because one row starts with a NUL byte and has to
    // carry its length.
    std::string input;
    const char* record;
    const char* transport;
};

const StringCase kStrings[] = {
    {"plain ASCII", "abc 123 /", R"("abc 123 /")", R"("abc 123 /")"},
    {"empty", "", R"("")", R"("")"},
    {"quote", R"(say "hi")", R"("say \"hi\"")", R"("say \"hi\"")"},
    {"backslash", R"(C:\dir\)", R"("C:\\dir\\")", R"("C:\\dir\\")"},
    {"two-character escapes", "\t\n\r\b\f", R"("\t\n\r\b\f")", R"("\t\n\r\b\f")"},
    {"other control characters", std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")",
     R"("\u0000\u0001\u001f")"},
    {"DEL is a control character only in the transport", "a\x7f", "\"a\x7f\"", R"("a\u007f")"},
    {"Latin letter", "caf\xc3\xa9", R"("caf\u00e9")", R"("caf\u00e9")"},
    {"C1 control", "\xc2\x85", R"("\u0085")", R"("\u0085")"},
    {"CJK", "\xe4\xb8\xad\xe6\x96\x87", R"("\u4e2d\u6587")", R"("\u4e2d\u6587")"},
    {"line separator", "\xe2\x80\xa8", R"("\u2028")", R"("\u2028")"},
    {"beyond the BMP: one escape per UTF-16 unit", "\xf0\x9f\x98\x80!", R"("\ud83d\ude00!")",
     R"("\ud83d\ude00!")"},
    {"last code point", "\xf4\x8f\xbf\xbf", R"("\udbff\udfff")", R"("\udbff\udfff")"},
    {"replacement character itself", "\xef\xbf\xbd", R"("\ufffd")", R"("\ufffd")"},
};

TEST(JsonStrings, RecordAndTransportEscapes) {
    for (const auto& c : kStrings) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecordString(c.input), c.record);
        EXPECT_EQ(TransportString(c.input), c.transport);
        // Whatever the escapes, a JSON reader gets the text back.
        EXPECT_EQ(Value::parse(RecordString(c.input)).get<std::string>(), c.input);
        EXPECT_EQ(Value::parse(TransportString(c.input)).get<std::string>(), c.input);
    }
}

TEST(JsonStrings, IllFormedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string input;
        const char* written;
    };
    // The first input is split into two literals because a hex escape takes in as many hex digits
    // as follow it: "\xffb" would be read as one escape, not as the byte ff and the letter b.
    const Case cases[] = {
        {"stray byte",
         "a\xff"
         "b",
         R"("a\ufffdb")"},
        {"lone continuation", "\x80", R"("\ufffd")"},
        {"truncated sequence", "\xe4\xb8", R"("\ufffd\ufffd")"},
        {"overlong slash", "\xc0\xaf", R"("\ufffd\ufffd")"},
        {"encoded surrogate", "\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsValidUtf8(c.input));
        EXPECT_EQ(RecordString(c.input), c.written);
        EXPECT_EQ(TransportString(c.input), c.written);
    }
    // The counter-check: a validator that refused too much would pass the loop above. The rows
    // with U+10FFFF and with U+FFFD itself matter here, as both are legal text close to what is
    // refused.
    for (const auto& c : kStrings) {
        EXPECT_TRUE(IsValidUtf8(c.input)) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------------
// Numbers

TEST(JsonNumbers, FloatTexts) {
    struct Case {
        float value;
        const char* record;
        const char* transport;
    };
    // The record rounds to 7 significant digits and keeps a ".0" on whole numbers written without
    // an exponent. The transport drops the ".0" and goes to 9 digits where 7 would not read back:
    // 1/3 is 0.3333333 in a record but 0.333333343 in the transport, while 0.1 is the same in
    // both. 16777216 rounded to 7 digits is 1.677722E7, hence 16777220.0.
    const Case kCases[] = {
        {1.0f, "1.0", "1"},
        {0.5f, "0.5", "0.5"},
        {0.1f, "0.1", "0.1"},
        {1.0f / 3.0f, "0.3333333", "0.333333343"},
        {1000.0f, "1000.0", "1000"},
        {12.5f, "12.5", "12.5"},
        {-2.25f, "-2.25", "-2.25"},
        {0.0f, "0.0", "0"},
        {-0.0f, "-0.0", "-0"},
        {0.0001f, "0.0001", "0.0001"},
        {1e-5f, "1E-05", "1E-05"},
        {1.234e-5f, "1.234E-05", "1.234E-05"},
        {1e20f, "1E+20", "1E+20"},
        // Past 7 digits the record rounds first, then prints with up to 15 digits (no exponent yet).
        {16777216.0f, "16777220.0", "16777216"},
        {123456789.0f, "123456800.0", "123456792"},
        {std::numeric_limits<float>::max(), "3.402823E+38", "3.40282347E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45", "1.401298E-45"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(RecordFloatText(c.value), c.record);
        EXPECT_EQ(TransportFloatText(c.value), c.transport);
        // The transport text reads back to the same float.
        EXPECT_EQ(std::strtof(TransportFloatText(c.value).c_str(), nullptr), c.value);
    }
}

TEST(JsonNumbers, DoubleTexts) {
    struct Case {
        double value;
        const char* record;
    };
    // Doubles are rounded to 15 significant digits, which hides the tail of 0.1 + 0.2
    // (0.30000000000000004) and gives 0.3. The switch to an exponent lies between the 15-digit
    // 123456789012345.0 and 1e15. Since digits are dropped, this test has no read-back check like
    // the one for floats.
    const Case kCases[] = {
        {1.0, "1.0"},           {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},     {1.0 / 3.0, "0.333333333333333"},
        {-7.0, "-7.0"},         {123456789012345.0, "123456789012345.0"},
        {1e15, "1E+15"},        {1e-5, "1E-05"},
        {2.5e-300, "2.5E-300"}, {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(RecordDoubleText(c.value), c.record);
    }
}

// JSON has no literal for NaN or the infinities. The text functions still name them, so a writer
// can't simply paste their result: it has to test the value and put null, or the document would
// not parse.
TEST(JsonNumbers, NonFiniteValuesHaveRuntimeTextsButAreNullInJson) {
    EXPECT_EQ(TransportFloatText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(TransportFloatText(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(RecordFloatText(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(RecordDoubleText(std::numeric_limits<double>::quiet_NaN()), "NaN");

    RecordWriter w;
    w.BeginArray()
        .Float(std::numeric_limits<float>::quiet_NaN())
        .Double(std::numeric_limits<double>::infinity())
        .EndArray();
    EXPECT_EQ(w.Text(), "[null,null]");
}

// ---------------------------------------------------------------------------------------------------
// Writers

template <class W>
std::string Sample() {
    // W needs a default constructor and the chained calls used here. The keys are not in
    // alphabetical order, so a writer that sorted them would show up. The two numeric limits check
    // that the full signed and unsigned 64-bit ranges are written digit by digit, without a detour
    // through double. An absent optional string becomes null and its key stays.
    W w;
    // clang-format off
    w.BeginObject()
        .Key("zeta").Int(2)
        .Key("alpha").BeginArray()
            .Int(-1).Int(std::numeric_limits<int64_t>::min()).UInt(std::numeric_limits<uint64_t>::max())
            .Null().Bool(true).Bool(false).BeginObject().EndObject().BeginArray().EndArray()
        .EndArray()
        .Key("f").Float(1.0f)
        .Key("d").Double(0.5)
        .Key("none").OptionalString(std::nullopt)
        .Key("some").OptionalString(std::string("x"))
        .Key("caf\xc3\xa9").BeginObject().Key("in").String("y").EndObject()
    .EndObject();
    // clang-format on
    return w.Take();
}

TEST(JsonWriters, CompactInWrittenOrder) {
    EXPECT_EQ(Sample<RecordWriter>(),
              R"({"zeta":2,"alpha":[-1,-9223372036854775808,18446744073709551615,null,true,false,{},[]],)"
              R"("f":1.0,"d":0.5,"none":null,"some":"x","caf\u00e9":{"in":"y"}})");
    EXPECT_EQ(Sample<TransportWriter>(),
              R"({"zeta":2,"alpha":[-1,-9223372036854775808,18446744073709551615,null,true,false,{},[]],)"
              R"("f":1,"d":0.5,"none":null,"some":"x","caf\u00e9":{"in":"y"}})");
}

// A value needs no object or array around it; Take() hands out the finished text at once.
TEST(JsonWriters, TopLevelScalars) {
    EXPECT_EQ(TransportWriter().String("a\x7f").Take(), R"("a\u007f")");
    EXPECT_EQ(RecordWriter().Float(0.25f).Take(), "0.25");
}

// ---------------------------------------------------------------------------------------------------
// Parsing

TEST(JsonParse, TellsIntegerLiteralsFromFractionalOnes) {
    struct Case {
        const char* text;
        bool integer;
    };
    // The spelling of the literal decides, not its value: 1e3 is a whole number and still counts
    // as fractional. 18446744073709551615 is 2^64 - 1, the largest value that fits an unsigned
    // 64-bit integer, so it must not fall back to a double.
    constexpr Case kCases[] =
        {
            {"1", true},
            {"-3", true},
            {"0", true},
            {"18446744073709551615", true},
            {"1.0", false},
            {"1e3", false},
            {"-0.5", false},
            {"1E-2", false},
            {"123456789012345678901234", false},  // too large for 64 bits: kept as a double
        };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const Core::Result<Value> r = Parse(c.text);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->is_number_integer(), c.integer);
        EXPECT_EQ(r->is_number_float(), !c.integer);
    }
    // The number needs more than 32 bits, so it would come back changed if it passed through an
    // int on the way.
    const Core::Result<Value> timestamp = Parse(R"({"timestamp":1699920000123})");
    ASSERT_TRUE(timestamp.ok());
    EXPECT_EQ((*timestamp)["timestamp"].get<int64_t>(), 1699920000123);
}

// The mark is not part of the JSON grammar, so Parse has to step over it before the first brace;
// otherwise a file saved with one would be refused.
TEST(JsonParse, SkipsTheByteOrderMark) {
    const Core::Result<Value> r = Parse(std::string(Utf8Bom) + R"({"Id":1})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ((*r)["Id"], 1);
}

TEST(JsonParse, FailureIsAValueThatDoesNotQuoteTheText) {
    // The last row breaks off right at the word "secret", the place an error message would be
    // likeliest to quote. Empty text is a failure too, not a null value.
    constexpr const char* kBad[] = {
        "", "{", R"({"a":1}x)", "[1,]", "nul", "{'a':1}", "\"\xff\"", R"({"password":"hunter2" secret})",
    };
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        const Core::Result<Value> r = Parse(text);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.status().kind(), Core::StatusKind::InvalidArgument);
        EXPECT_FALSE(r.status().message().empty());
        // Messages may end up in logs, so they have to describe the failure without repeating
        // input, neither what stands before the break nor what follows it.
        EXPECT_EQ(r.status().message().find("hunter2"), std::string::npos);
        EXPECT_EQ(r.status().message().find("secret"), std::string::npos);
    }
}

}  // namespace

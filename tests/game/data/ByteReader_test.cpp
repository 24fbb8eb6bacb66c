/*
 * Pins the byte format of the game's tables: integers of variable length, little-endian floats,
 * bools, strings with a size in front, and list counts. Hand-written bytes cover each form,
 * including longer ones than a value needs, and the last test reads back what the writer tool
 * produces. Throughout, a read either consumes exactly its value or throws and leaves the position
 * unchanged.
 */
#include "game/data/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include "tools/tables/ByteWriter.h"

namespace {

// Takes ints so that bytes above 0x7F need no cast at the call, and builds the string byte by byte
// so that zero bytes are kept.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) {
        s.push_back(static_cast<char>(b));
    }
    return s;
}

struct UintCase {
    std::string bytes;
    uint32_t value;
};

TEST(ByteReader, ReadsEveryFormOfThe32BitValue) {
    // The leading one bits of the first byte tell how many bytes follow, and its remaining bits
    // are the highest part of a big-endian value. 0xC0 0x40 0x00 has two leading ones, so two
    // bytes follow and give 0x4000 = 16384. The second case spends two bytes on 128, with zero in
    // the high part.
    const UintCase cases[] = {
        {Bytes({0x7F}), 127u},
        {Bytes({0x80, 0x80}), 128u},
        {Bytes({0xBF, 0xFF}), 16383u},
        {Bytes({0xC0, 0x40, 0x00}), 16384u},
        {Bytes({0xE1, 0x00, 0x00, 0x00}), 16777216u},
        {Bytes({0xF0, 0x00, 0x01, 0x00, 0x00}), 65536u},
        // The low bits of a 5-byte marker carry nothing.
        {Bytes({0xFF, 0x00, 0x01, 0x00, 0x00}), 65536u},
    };
    for (const UintCase& c : cases) {
        cfg::ByteReader r(c.bytes);
        EXPECT_EQ(r.ReadUint(), c.value) << "value " << c.value;
        EXPECT_EQ(r.Remaining(), 0u) << "value " << c.value;
    }
}

TEST(ByteReader, ReadsNegativeIntsFromTheFiveByteForm) {
    // The four bytes after the marker are the whole 32-bit pattern, read as two's complement:
    // 0xFFFFFFFF is -1 and 0x80000000 is the minimum. Both markers give the same result.
    for (int marker : {0xF0, 0xFF}) {
        cfg::ByteReader r(Bytes({marker, 0xFF, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(r.ReadInt(), -1) << "marker " << marker;
    }
    cfg::ByteReader r(Bytes({0xF0, 0x80, 0x00, 0x00, 0x00}));
    EXPECT_EQ(r.ReadInt(), std::numeric_limits<int32_t>::min());
}

struct LongCase {
    std::string bytes;
    int64_t value;
};

TEST(ByteReader, ReadsEveryFormOfThe64BitValue) {
    // Up to four bytes the forms match the 32-bit ones. From 0xF0 on the first byte still carries
    // value bits here: 0xF1 adds 1 << 32, 0xF9 adds 1 << 40 and 0xFD adds 1 << 48. 0xFE and 0xFF
    // have none left, so seven or eight full bytes follow.
    const LongCase cases[] = {
        {Bytes({0x7F}), 127},
        {Bytes({0xBF, 0xFF}), 16383},
        {Bytes({0xE1, 0x00, 0x00, 0x00}), 16777216},
        {Bytes({0xF1, 0x00, 0x00, 0x00, 0x00}), 4294967296},
        {Bytes({0xF7, 0xFF, 0xFF, 0xFF, 0xFF}), (int64_t{1} << 35) - 1},
        {Bytes({0xF9, 0x00, 0x00, 0x00, 0x00, 0x00}), int64_t{1} << 40},
        {Bytes({0xFD, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), int64_t{1} << 48},
        {Bytes({0xFE, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), int64_t{1} << 48},
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), -1},
        {Bytes({0xFF, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), std::numeric_limits<int64_t>::min()},
    };
    for (const LongCase& c : cases) {
        cfg::ByteReader r(c.bytes);
        EXPECT_EQ(r.ReadLong(), c.value) << "value " << c.value;
        EXPECT_EQ(r.Remaining(), 0u) << "value " << c.value;
    }
}

TEST(ByteReader, ReadsFloatsLittleEndianAndBoolsAsNonZero) {
    // The first four bytes are 0x3F800000 with the lowest byte first, which is 1.0; the next four
    // are 0x40600000, which is 3.5.
    cfg::ByteReader r(Bytes({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x60, 0x40, 0x00, 0x01, 0x7F}));
    EXPECT_EQ(r.ReadFloat(), 1.0f);
    EXPECT_EQ(r.ReadFloat(), 3.5f);
    EXPECT_FALSE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
}

TEST(ByteReader, ReadsStrings) {
    struct Case {
        std::string bytes;
        std::string text;
        size_t consumed;
    };
    // The size counts bytes, not characters: four characters of three UTF-8 bytes each make 12,
    // and the size byte brings the total to 13. The extra 0x41 in the first two cases has to stay
    // unread.
    const Case cases[] = {
        {Bytes({0x00, 0x41}), "", 1},                          // size 0: one byte
        {Bytes({0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x41}), "", 5},  // negative size: empty, nothing more read
        {Bytes({0x02, 0x4F, 0x4B}), "OK", 3},
        {"\x0c" + std::string("初始金币"), "初始金币", 13},
    };
    for (const Case& c : cases) {
        cfg::ByteReader r(c.bytes);
        EXPECT_EQ(r.ReadString(), c.text);
        EXPECT_EQ(r.Position(), c.consumed) << c.text;
    }
}

TEST(ByteReader, LowersAListCountToTheBytesLeft) {
    // A count of 100 with three bytes after it.
    cfg::ByteReader r(Bytes({0x64, 0x01, 0x02, 0x03}));
    // An element takes at least one byte here, so 100 is cut to the 3 bytes left; a damaged count
    // cannot ask for a huge list. The 2 below fits and is kept.
    EXPECT_EQ(r.ReadSize(), 3u);
    cfg::ByteReader exact(Bytes({0x02, 0x01, 0x02, 0x03}));
    EXPECT_EQ(exact.ReadSize(), 2u);
}

TEST(ByteReader, RefusesANegativeListCount) {
    cfg::ByteReader r(Bytes({0xF0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_THROW(r.ReadSize(), cfg::SerializationError);
    // The count itself could be read, yet the position goes back to before it.
    EXPECT_EQ(r.Position(), 0u);
}

TEST(ByteReader, ShortDataFailsAndLeavesThePositionWhereItWas) {
    struct Case {
        const char* what;
        std::string bytes;
        // The lambdas capture nothing, so they convert to a plain function pointer and one table
        // can hold different reads.
        void (*read)(cfg::ByteReader&);
    };
    const Case cases[] = {
        {"empty int", "", [](cfg::ByteReader& r) { (void)r.ReadInt(); }},
        {"2-byte int", Bytes({0x80}), [](cfg::ByteReader& r) { (void)r.ReadInt(); }},
        {"5-byte int", Bytes({0xF0, 0x00, 0x00, 0x00}), [](cfg::ByteReader& r) { (void)r.ReadInt(); }},
        {"9-byte long", Bytes({0xFF, 0, 0, 0, 0, 0, 0, 0}), [](cfg::ByteReader& r) { (void)r.ReadLong(); }},
        {"float", Bytes({0, 0, 0}), [](cfg::ByteReader& r) { (void)r.ReadFloat(); }},
        {"bool", "", [](cfg::ByteReader& r) { (void)r.ReadBool(); }},
        {"string body", Bytes({0x05, 0x41, 0x42}), [](cfg::ByteReader& r) { (void)r.ReadString(); }},
    };
    for (const Case& c : cases) {
        cfg::ByteReader r(c.bytes);
        // For the string body the size 5 is read first and only then are two bytes found, so the
        // reader has to step back over the size as well.
        EXPECT_THROW(c.read(r), cfg::SerializationError) << c.what;
        EXPECT_EQ(r.Position(), 0u) << c.what;
    }
}

// The tool's writer and the game's reader must agree on every value, in the shortest form.
TEST(ByteReader, ReadsBackWhatTheWriterWritesInTheShortestForm) {
    struct IntCase {
        int32_t value;
        size_t size;
    };
    // Each pair sits on either side of a size limit: one to four bytes hold 7, 14, 21 and 28 bits,
    // so 2^14 - 1 = 16383 takes two bytes and 16384 takes three. Negative values have the top bit
    // set and need all five.
    const IntCase ints[] = {{0, 1},         {127, 1},       {128, 2},     {16383, 2},
                            {16384, 3},     {2097151, 3},   {2097152, 4}, {268435455, 4},
                            {268435456, 5}, {INT32_MAX, 5}, {-1, 5},      {INT32_MIN, 5}};
    for (const IntCase& c : ints) {
        Tools::ByteWriter w;
        w.WriteInt(c.value);
        EXPECT_EQ(w.Bytes().size(), c.size) << c.value;
        cfg::ByteReader r(w.Bytes());
        EXPECT_EQ(r.ReadInt(), c.value);
    }
    struct SizedLong {
        int64_t value;
        size_t size;
    };
    // The pattern of seven bits per byte goes on up to 56 bits in eight bytes; beyond that nine
    // are used. -1 therefore takes nine bytes as a long but five as an int.
    const SizedLong longs[] = {{0, 1},
                              {268435455, 4},
                              {268435456, 5},
                              {4294967296, 5},
                              {(int64_t{1} << 35) - 1, 5},
                              {int64_t{1} << 35, 6},
                              {(int64_t{1} << 42) - 1, 6},
                              {int64_t{1} << 42, 7},
                              {(int64_t{1} << 49) - 1, 7},
                              {int64_t{1} << 49, 8},
                              {(int64_t{1} << 56) - 1, 8},
                              {int64_t{1} << 56, 9},
                              {INT64_MAX, 9},
                              {-1, 9},
                              {INT64_MIN, 9}};
    for (const SizedLong& c : longs) {
        Tools::ByteWriter w;
        w.WriteLong(c.value);
        EXPECT_EQ(w.Bytes().size(), c.size) << c.value;
        cfg::ByteReader r(w.Bytes());
        EXPECT_EQ(r.ReadLong(), c.value);
    }
    Tools::ByteWriter w;
    w.WriteFloat(-0.1f);
    w.WriteString("");
    w.WriteString("広告金币");
    w.WriteBool(true);
    // The bytes carry no type marks, so the reads have to follow the order of the writes. The
    // float is compared exactly because its bits are stored unchanged.
    cfg::ByteReader r(w.Bytes());
    EXPECT_EQ(r.ReadFloat(), -0.1f);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadString(), "広告金币");
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.Remaining(), 0u);
}

}  // namespace

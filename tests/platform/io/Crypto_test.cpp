/*
 * Holds the ciphers, encodings, hashes and random bytes to known answers, to OpenSSL's own AES and
 * to round trips. The helpers at the top turn hex into bytes and back and fold a failed result
 * into text, so that a mismatch prints something readable. Rijndael is tested as single blocks
 * first, then chained in CBC mode. AES-ECB and Base64 are tested together because their known
 * answers are written as Base64 of the cipher bytes. Bad input must come back as an empty string,
 * an empty optional or a failed result, depending on the function.
 */
#include "platform/io/Crypto.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <string_view>

namespace {

using namespace Io::Crypto;

// Reads two digits at a time, so "2b7e" gives the bytes 0x2b and 0x7e. An odd last digit is
// dropped, and std::stoi throws if a pair does not start with a hex digit.
std::string Unhex(std::string_view hex) {
    std::string out;
    // Written as i + 1 < size because size - 1 would wrap round to a huge number for empty text.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return out;
}

// The bytes, or the failure in angle brackets: compares unequal to any expected bytes.
std::string Text(const Core::Result<std::string>& r) {
    return r.ok() ? *r : "<" + r.status().ToString() + ">";
}

std::string Hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The bytes are taken as unsigned char: a signed 0xff would shift to -1 and index before the
    // table.
    for (unsigned char c : bytes) {
        // High half first: 0x2b gives 2 and then 11, which is "2b".
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Rijndael

struct BlockVector {
    // The block size stands apart from the key size, which follows from the hex text: 32 digits
    // are a 16-byte key. Plain and cipher texts must each hold 2 * blockBytes digits.
    std::size_t blockBytes;
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published known answers: two with a 256-bit block, and the AES-128 vector of FIPS-197 / SP 800-38A.
constexpr BlockVector kBlockVectors[] = {
    {32, "2b7e151628aed2a6abf7158809cf4f3c",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {32, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {16, "2b7e151628aed2a6abf7158809cf4f3c", "6bc1bee22e409f96e93d7e117393172a",
     "3ad77bb40d7a3660a89ecaf32466ef97"},
    // FIPS-197 appendix C: AES-192 and AES-256 (the key schedule for Nk = 6 and Nk = 8).
    {16, "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {16, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
};

TEST(Rijndael, KnownAnswersEncryptAndDecrypt) {
    for (const auto& v : kBlockVectors) {
        // Names the failing vector by its key, since the loop would otherwise report the same line
        // for each of them.
        SCOPED_TRACE(v.key);
        auto cipher = Rijndael::Create(v.blockBytes, Unhex(v.key));
        // ASSERT stops the test here, because the next lines dereference the optional.
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(Hex(cipher->EncryptBlock(Unhex(v.plain))), v.cipher);
        EXPECT_EQ(Hex(cipher->DecryptBlock(Unhex(v.cipher))), v.plain);
    }
}

TEST(Rijndael, RejectsLengthsOtherThan16_24_32) {
    // Each length is tried once as block size and once as key size while the other argument stays
    // valid, so the bad length alone can cause the refusal.
    constexpr std::size_t kLengths[] = {0, 8, 15, 17, 20, 31, 33, 64};
    const std::string key16(16, 'k');
    for (std::size_t n : kLengths) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Rijndael::Create(n, key16).has_value());
        EXPECT_FALSE(Rijndael::Create(32, std::string(n, 'k')).has_value());
    }
}

// AES encrypted by OpenSSL in CBC mode with PKCS7: our Rijndael with a 16-byte block must agree.
std::string OpenSslAesCbc(std::string_view key, std::string_view iv, std::string_view plain) {
    // Any length other than 16 or 24 falls through to AES-256, which reads 32 key bytes. Callers
    // must therefore pass exactly 16, 24 or 32.
    const EVP_CIPHER* type = key.size() == 16   ? EVP_aes_128_cbc()
                             : key.size() == 24 ? EVP_aes_192_cbc()
                                                : EVP_aes_256_cbc();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // PKCS7 adds at most one block of 16 bytes, so this is always large enough: 16 bytes of text
    // need all 32, while 15 need 16 of the 31.
    std::string out(plain.size() + 16, '\0');
    int n = 0;
    int last = 0;
    // EVP pads with PKCS7 unless told otherwise, so no call is needed to switch it on.
    EVP_EncryptInit_ex(ctx, type, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
    // Update writes only the whole blocks it can finish, and Final writes the padded rest right
    // behind them. For 17 bytes, n is 16 and last is 16, which makes 32 in all.
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &last);
    EVP_CIPHER_CTX_free(ctx);
    // Cuts off the unused end of the buffer, which would otherwise stay as zero bytes and break
    // the comparison.
    out.resize(static_cast<std::size_t>(n + last));
    return out;
}

TEST(Rijndael, CbcWith16ByteBlockMatchesOpenSslAes) {
    const std::string iv = Unhex("000102030405060708090a0b0c0d0e0f");
    // This text is 77 bytes long, the largest length used below. A shorter text would make substr
    // return less than the length named in the trace.
    const std::string text = "The quick brown fox jumps over the lazy dog, twice over: the quick brown fox.";
    for (std::size_t keyBytes : {16u, 24u, 32u}) {
        // The literal has 32 characters, so each key is a prefix of the next longer one.
        const std::string key = std::string("0123456789abcdefghijklmnopqrstuv").substr(0, keyBytes);
        auto cipher = Rijndael::Create(16, key);
        ASSERT_TRUE(cipher.has_value());
        // The lengths sit on both sides of a block boundary, where padding changes: 15 bytes get 1
        // byte of padding, 16 get a whole block of 16, and 77 get 3 to reach 80.
        for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 32u, 77u}) {
            SCOPED_TRACE(testing::Message() << "key " << keyBytes << " length " << length);
            const std::string plain = text.substr(0, length);
            EXPECT_EQ(Hex(cipher->EncryptCbc(iv, plain)), Hex(OpenSslAesCbc(key, iv, plain)));
        }
    }
}

TEST(Rijndael, CbcRoundTripsAndPadsToWholeBlocksForEveryBlockSize) {
    const std::string key = Unhex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe");
    for (std::size_t block : {16u, 24u, 32u}) {
        auto cipher = Rijndael::Create(block, key);
        ASSERT_TRUE(cipher.has_value());
        // The vector has to be as long as the block, not the key: the key is 32 bytes in all three
        // rounds.
        const std::string iv(block, '\x5a');
        // The elements are all std::size_t because a braced list in a range-for must have one
        // element type.
        for (std::size_t length : {std::size_t{0}, std::size_t{1}, block - 1, block, block + 1, 3 * block}) {
            SCOPED_TRACE(testing::Message() << "block " << block << " length " << length);
            const std::string plain(length, 'p');
            // With a 24-byte block, 23 bytes encrypt to 24 and 24 bytes encrypt to 48.
            const std::string encrypted = cipher->EncryptCbc(iv, plain);
            // PKCS7 always adds 1 to block bytes: a full block when the text is already whole blocks.
            EXPECT_EQ(encrypted.size(), (length / block + 1) * block);
            EXPECT_EQ(Text(cipher->DecryptCbc(iv, encrypted)), plain);
        }
    }
}

TEST(Rijndael, CbcChainsBlocksThroughTheVector) {
    auto cipher = Rijndael::Create(32, std::string(32, 'k'));
    ASSERT_TRUE(cipher.has_value());
    const std::string plain(64, 'x');  // two equal blocks must not encrypt alike
    const std::string a = cipher->EncryptCbc(std::string(32, '\0'), plain);
    const std::string b = cipher->EncryptCbc(std::string(32, '\1'), plain);
    // The second block is mixed with the first cipher block before encryption, so equal plain
    // blocks part ways.
    EXPECT_NE(a.substr(0, 32), a.substr(32, 32));
    EXPECT_NE(a, b);
    // A wrong vector alters only the first block on decryption, here turning each 'x' into 'y'.
    // The padding in the last block stays valid, so the text is what differs, not the success.
    EXPECT_NE(Text(cipher->DecryptCbc(std::string(32, '\1'), a)), plain);
}

TEST(Rijndael, CbcDecryptRejectsBadInput) {
    auto cipher = Rijndael::Create(32, std::string(32, 'k'));
    ASSERT_TRUE(cipher.has_value());
    const std::string iv(32, 'i');
    // Twelve bytes pad to a single 32-byte block, so the first 31 bytes of it are one short of a
    // whole block.
    const std::string good = cipher->EncryptCbc(iv, "hello record");

    // A last block that decrypts to 0x00 or to a run of unequal bytes is bad padding.
    auto withPlainEnding = [&](std::string tail) {
        // Fills up to exactly one block: a tail of 3 bytes follows 29 letters.
        std::string plain = std::string(32 - tail.size(), 'a') + tail;
        std::string raw(32, '\0');
        for (std::size_t i = 0; i < 32; ++i) {
            // CBC decryption XORs the vector back in after the block cipher. Doing it here first
            // makes the decrypted block come out as plain, with the chosen tail in the padding
            // position.
            raw[i] = static_cast<char>(plain[i] ^ iv[i]);
        }
        return cipher->EncryptBlock(raw);  // one CBC block without padding added
    };

    struct Case {
        const char* name;
        std::string iv;
        std::string cipherText;
    };
    // Each row spoils one thing and keeps the rest valid. 0x21 is 33, one more than the block
    // size, and in the last row the final 3 asks for three equal bytes but finds a 2 among them.
    const Case cases[] = {
        {"empty", iv, ""},
        {"not whole blocks", iv, good.substr(0, 31)},
        {"iv too short", iv.substr(0, 16), good},
        {"padding byte 0", iv, withPlainEnding(std::string(1, '\0'))},
        {"padding byte above block size", iv, withPlainEnding(std::string(1, '\x21'))},
        {"padding bytes differ", iv, withPlainEnding("\x03\x02\x03")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(cipher->DecryptCbc(c.iv, c.cipherText).ok());
    }
    // Encryption reports a bad vector by an empty string. That cannot be mistaken for a success,
    // since padding makes even empty text a whole block.
    EXPECT_EQ(cipher->EncryptCbc(iv.substr(0, 16), "x"), "");
    // The control for the rows above: with a correct tail the same helper gives a block that
    // decrypts, and removing 3 bytes of padding leaves 29 letters.
    EXPECT_EQ(Text(cipher->DecryptCbc(iv, withPlainEnding("\x03\x03\x03"))), std::string(29, 'a'));
}

// ---------------------------------------------------------------------------------------------------
// Transport cipher: AES-128-ECB, PKCS7, Base64

TEST(AesEcb, KnownAnswersWithTheTransportKeyLength) {
    struct Case {
        const char* plain;
        const char* base64;
    };
    // Three bytes pad to 16, which is 24 Base64 characters; the 19 bytes of JSON pad to 32, which
    // is 44.
    constexpr Case kCases[] = {
        {"abc", "HSWCHD4xHuotTdhjOiXBtQ=="},
        {R"({"isSuccess":false})", "YhVCZ57d40JPgn8Jjf7Jb6AdnaQBXNfsZ8JGF9JpbYY="},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64Encode(AesEcbEncrypt("0123456789abcdef", c.plain)), c.base64);
        auto cipher = Base64Decode(c.base64);
        // The decoded bytes are dereferenced on the next line, so a failed decoding has to end the
        // test.
        ASSERT_TRUE(cipher.ok());
        EXPECT_EQ(Text(AesEcbDecrypt("0123456789abcdef", *cipher)), c.plain);
    }
}

TEST(AesEcb, CipherIsWholeBlocksAndRoundTrips) {
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 1024u}) {
        SCOPED_TRACE(length);
        const std::string plain(length, 'z');
        const std::string cipher = AesEcbEncrypt("0123456789abcdef", plain);
        // The same rule as for CBC with 16-byte blocks: 1024 bytes of text become 1040.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16);
        EXPECT_EQ(Base64Encode(cipher).size() % 4, 0u);
        EXPECT_EQ(Text(AesEcbDecrypt("0123456789abcdef", cipher)), plain);
    }
}

TEST(AesEcb, FailuresAreValues) {
    const std::string cipher = AesEcbEncrypt("0123456789abcdef", "abc");
    EXPECT_EQ(AesEcbEncrypt("short", "abc"), "");
    // A 32-byte key is valid for AES in general but refused here, since this cipher takes 16-byte
    // keys only.
    EXPECT_EQ(AesEcbEncrypt("0123456789abcdef0123456789abcdef", "abc"), "");

    struct Case {
        const char* name;
        std::string key;
        std::string cipherText;
        Core::StatusKind kind;
    };
    // A bad key length is the caller's mistake and gives InvalidArgument; cipher text that cannot
    // be undone gives DataLoss. A wrong key of the right length shows up as bad padding, and with
    // key and text both fixed the outcome is the same on every run.
    const Case cases[] = {
        {"key too short", "0123456789abcde", cipher, Core::StatusKind::InvalidArgument},
        {"key too long", "0123456789abcdefg", cipher, Core::StatusKind::InvalidArgument},
        {"empty cipher", "0123456789abcdef", "", Core::StatusKind::DataLoss},
        {"not whole blocks", "0123456789abcdef", cipher.substr(0, 15), Core::StatusKind::DataLoss},
        {"wrong key, bad padding", "fedcba9876543210", cipher, Core::StatusKind::DataLoss},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Core::Result<std::string> plain = AesEcbDecrypt(c.key, c.cipherText);
        EXPECT_FALSE(plain.ok());
        EXPECT_EQ(plain.status().kind(), c.kind);
    }
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    // The first rows step through the three possible remainders. For "f", 0x66 splits into 011001
    // and 10 followed by four zero bits, so 25 and 32, which are Z and g, and two padding
    // characters fill the group.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf\x00", 4), "+/+/AA=="},  // both special characters and a NUL
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        EXPECT_EQ(Text(Base64Decode(c.text)), c.bytes);
    }
    // Long enough to show line wrapping: 300 bytes give 400 characters, and some encoders break
    // lines at 64 or 76.
    const std::string long_(300, '\xab');
    EXPECT_EQ(Base64Encode(long_).find('\n'), std::string::npos);
}

TEST(Base64, StrictDecodingRejectsBadPaddingAndBadCharacters) {
    // In the rows about leftover bits, h is 33 or 100001, whose low four bits belong to no byte,
    // and 9 is 61 or 111101, with two such bits. Accepting them would let several texts decode to
    // the same bytes.
    constexpr const char* kBad[] = {
        "Zg",           // padding missing
        "Zg=",          // length not a multiple of 4
        "Zg===",        // too much padding
        "Z===",         // three padding characters
        "====",         //
        "Zg==Zg==",     // padding inside the text
        "Z=g=",         //
        "Zm9v Zm9v",    // white space
        "Zm9v\n",       //
        "Zm9-",         // URL-safe alphabet
        "Zm9_",         //
        "Zm9\xc3\xa9",  // non-ASCII
        "Zh==",         // bits after the last byte are not zero
        "Zm9=",         //
    };
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64Decode(text).ok());
    }
    // The explicit length keeps the NUL and the v in view. From a bare literal the view would end
    // after "Zm" and be refused for its length instead.
    EXPECT_FALSE(Base64Decode(std::string_view("Zm\0v", 4)).ok());  // a NUL inside
}

// ---------------------------------------------------------------------------------------------------
// Key derivation, hashes, random bytes

TEST(Pbkdf2HmacSha1, Rfc6070Vectors) {
    struct Case {
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        const char* derived;
    };
    // SHA-1 yields 20 bytes a block, so the 25-byte row needs a second block cut to 5 bytes and
    // the 16-byte row a cut first one. The last row gives its lengths explicitly, because password
    // and salt contain a NUL.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.derived);
        EXPECT_EQ(Hex(Pbkdf2HmacSha1(c.password, c.salt, c.iterations, c.length)), c.derived);
    }
    // At least one iteration is required; zero gives an empty string instead of a key.
    EXPECT_EQ(Pbkdf2HmacSha1("password", "salt", 0, 20), "");
}

TEST(Md5Hex, Rfc1321Vectors) {
    struct Case {
        const char* text;
        const char* digest;
    };
    constexpr Case kCases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    };
    // The digest is expected as 32 lower-case hex digits, and empty text has a digest too.
    for (const auto& c : kCases) {
        EXPECT_EQ(Md5Hex(c.text), c.digest) << c.text;
    }
}

TEST(SecureRandomBytes, GivesTheCountAskedForAndFreshBytesEachCall) {
    const std::string a = SecureRandomBytes(32);
    const std::string b = SecureRandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two honest draws of 32 bytes could in theory be equal, but the chance is 1 in 2^256.
    EXPECT_NE(a, b);
    EXPECT_NE(a, std::string(32, '\0'));
    EXPECT_EQ(SecureRandomBytes(0), "");
}

}  // namespace

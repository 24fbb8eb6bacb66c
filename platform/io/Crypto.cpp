/*
 * Wraps OpenSSL for AES-128 in ECB mode, PBKDF2, random bytes and MD5, and implements Base64 and
 * the Rijndael cipher directly. A Rijndael object expands its key once at creation; the block and
 * CBC methods then only read those round keys, together with S-boxes shared by all objects. Some
 * functions report failure as a Result with a kind and message, while those returning a plain
 * string give an empty one.
 */
#include "platform/io/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <memory>

namespace Io::Crypto {

namespace {

// Lets the unique_ptr below free the context on every return path of AesEcb.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// One EVP pass over the whole input (the transport does one final block operation).
Core::Result<std::string> AesEcb(bool encrypt, std::string_view key16, std::string_view input) {
    if (key16.size() != 16) {
        return Core::InvalidArgumentError("the key is not 16 bytes");
    }
    // EVP takes and reports lengths as int. The margin keeps the input plus its padding block
    // inside that range.
    if (input.size() > static_cast<std::size_t>(INT_MAX - 32)) {
        return Core::InvalidArgumentError("the input is too long");
    }
    // Fetched once: an implicit fetch on every init costs more than encrypting a request body.
    static const EVP_CIPHER* const aes = [] {
        const EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
        // If the fetch fails, the built-in cipher object takes its place, so the pointer is not
        // null either way.
        return fetched != nullptr ? fetched : EVP_aes_128_ecb();
    }();
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // ECB has no iv, hence the null argument. EVP's block padding is on by default and is left on,
    // so encryption pads and decryption checks and strips.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), aes, nullptr, Bytes(key16), nullptr, encrypt ? 1 : 0) != 1) {
        return Core::InternalError("cannot set up the cipher");
    }
    // Padding adds 1 to 16 bytes, so 16 plain bytes need 32 here. Decryption uses less, and the
    // resize below cuts the string to what was written.
    std::string out(input.size() + 16, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    // When decrypting, Update holds back the last block until Final can check its padding, so
    // Final must write right after the bytes already produced.
    if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) {
        // Decrypting, the final block's padding is wrong: a wrong key or damaged bytes.
        return encrypt ? Core::InternalError("cannot encrypt") : Core::DataLossError("wrong padding");
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps each byte to its 6-bit value, or to -1 outside the alphabet. The '=' sign also maps to -1,
// so padding in the middle of a text is rejected like any foreign character.
constexpr std::array<int8_t, 256> MakeBase64Values() {
    std::array<int8_t, 256> values{};
    for (auto& v : values) {
        v = -1;
    }
    for (int i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
    }
    return values;
}
constexpr std::array<int8_t, 256> kBase64Values = MakeBase64Values();

}  // namespace

// An empty result means failure: padding makes even an empty plain text one block of 16 bytes.
std::string AesEcbEncrypt(std::string_view key16, std::string_view plain) {
    return AesEcb(true, key16, plain).value_or(std::string());
}

Core::Result<std::string> AesEcbDecrypt(std::string_view key16, std::string_view cipher) {
    // Checked before the cipher runs, so a cut-off text is reported by its length and not as wrong
    // padding. An empty text cannot be valid either, since encryption adds at least one byte of
    // padding.
    if (cipher.empty() || cipher.size() % 16 != 0) {
        return Core::DataLossError("the cipher text is not a whole number of blocks");
    }
    return AesEcb(false, key16, cipher);
}

std::string Base64Encode(std::string_view bytes) {
    const auto* in = Bytes(bytes);
    const std::size_t whole = bytes.size() / 3;
    const std::size_t rest = bytes.size() % 3;
    // Prefilled with '=', so the tail code only overwrites the characters that carry data and the
    // padding is already in place.
    std::string out((whole + (rest != 0 ? 1 : 0)) * 4, '=');
    char* dst = out.data();
    for (std::size_t k = 0; k < whole; ++k, in += 3, dst += 4) {
        const uint32_t n = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
        dst[0] = kBase64Alphabet[(n >> 18) & 63];
        dst[1] = kBase64Alphabet[(n >> 12) & 63];
        dst[2] = kBase64Alphabet[(n >> 6) & 63];
        dst[3] = kBase64Alphabet[n & 63];
    }
    if (rest > 0) {
        // The missing bytes count as zero bits. The single byte 0x4D gives n = 0x4D0000, whose
        // first two groups are 19 and 16, so the text is "TQ==".
        const uint32_t n = (uint32_t{in[0]} << 16) | (rest == 2 ? uint32_t{in[1]} << 8 : 0);
        dst[0] = kBase64Alphabet[(n >> 18) & 63];
        dst[1] = kBase64Alphabet[(n >> 12) & 63];
        if (rest == 2) {
            dst[2] = kBase64Alphabet[(n >> 6) & 63];
        }
    }
    return out;
}

Core::Result<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return Core::InvalidArgumentError("not Base64: the length is not a multiple of 4");
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // The length is a multiple of 4, so a text that is not empty has at least 4 characters and
        // this index is in range.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    const auto* in = Bytes(text);
    const auto value = [](unsigned char c) { return kBase64Values[c]; };
    std::string out(text.size() / 4 * 3 - padding, '\0');
    char* dst = out.data();
    // Whole quads first; the last quad may carry the padding.
    const std::size_t quads = text.size() / 4;
    // With padding, the last quad is kept back for the block after the loop, which finds in and
    // dst already pointing at it.
    const std::size_t fullQuads = padding == 0 ? quads : quads - 1;
    for (std::size_t k = 0; k < fullQuads; ++k, in += 4, dst += 3) {
        const int a = value(in[0]), b = value(in[1]), c = value(in[2]), d = value(in[3]);
        // Any -1 makes the combined value negative, so one test covers all four characters. It
        // must come before the shifts, which expect values from 0 to 63.
        if ((a | b | c | d) < 0) {
            return Core::InvalidArgumentError("not Base64: a character outside the alphabet");
        }
        const uint32_t n = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        dst[0] = static_cast<char>(n >> 16);
        dst[1] = static_cast<char>(n >> 8);
        dst[2] = static_cast<char>(n);
    }
    if (padding != 0) {
        // With two padding signs the third character is '=', which would look up as -1, so zero is
        // used instead. A text such as "====" still fails on its first character.
        const int a = value(in[0]), b = value(in[1]), c = padding == 1 ? value(in[2]) : 0;
        if ((a | b | c) < 0) {
            return Core::InvalidArgumentError("not Base64: a character outside the alphabet");
        }
        // "TQ==" gives 0x4D0000 and passes the test below; "TR==" gives 0x4D1000, whose low 16
        // bits are not zero, and is refused although its first byte is the same.
        const uint32_t n = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6);
        // The bits after the last byte must be zero: only one text encodes given bytes.
        if ((padding == 2 ? (n & 0xFFFF) : (n & 0xFF)) != 0) {
            return Core::InvalidArgumentError("not Base64: bits set after the last byte");
        }
        dst[0] = static_cast<char>(n >> 16);
        if (padding == 1) {
            dst[1] = static_cast<char>(n >> 8);
        }
    }
    return out;
}

std::string Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                           std::size_t length) {
    // OpenSSL takes these lengths as int, so larger ones are refused before the casts below could
    // change them.
    if (iterations < 1 || length > static_cast<std::size_t>(INT_MAX) ||
        password.size() > static_cast<std::size_t>(INT_MAX) ||
        salt.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    std::string out(length, '\0');
    if (length == 0) {
        return out;
    }
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), Bytes(salt),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                               reinterpret_cast<unsigned char*>(out.data())) != 1) {
        return {};
    }
    return out;
}

// A failure in any chunk discards the whole string, so the caller never gets one whose tail is
// still zeros. The result has either exactly count bytes or none.
std::string SecureRandomBytes(std::size_t count) {
    std::string out(count, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    // RAND_bytes takes an int count: fill large requests in chunks.
    for (std::size_t done = 0; done < count;) {
        int chunk = static_cast<int>(std::min<std::size_t>(count - done, 1 << 20));
        if (RAND_bytes(dst + done, chunk) != 1) {
            return {};
        }
        done += static_cast<std::size_t>(chunk);
    }
    return out;
}

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // The high half comes first, so the byte 0x3A is written as "3a".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Rijndael. The state is 4 rows by Nb columns, stored column after column as in the byte stream
// (state[4 * c + r]). Byte-oriented and table-light: the record cipher handles small texts.

namespace {

// Multiplies by two in GF(2^8). When the top bit is shifted out, 0x1B folds it back into the byte:
// 0x57 gives 0xAE, and 0xAE gives 0x5C ^ 0x1B = 0x47.
constexpr uint8_t XTime(uint8_t x) {
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

// Adds, by XOR, a doubled copy of a for each set bit of b. Mul(3, 7) combines 3, 6 and 12 into 9.
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t result = 0;
    while (b != 0) {
        if (b & 1) {
            result ^= a;
        }
        a = XTime(a);
        b >>= 1;
    }
    return result;
}

struct SBoxes {
    std::array<uint8_t, 256> forward{};
    std::array<uint8_t, 256> inverse{};
};

// The S-box from its definition: multiplicative inverse in GF(2^8), then the affine map.
constexpr SBoxes MakeSBoxes() {
    SBoxes boxes;
    for (int x = 0; x < 256; ++x) {
        // Zero has no inverse and keeps 0 here, so its entry becomes the bare constant 0x63.
        uint8_t inv = 0;
        if (x != 0) {
            for (int y = 1; y < 256; ++y) {
                if (Mul(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
                    inv = static_cast<uint8_t>(y);
                    break;
                }
            }
        }
        uint8_t s = inv;
        uint8_t result = 0x63;
        // Combines the inverse with its rotations by one to four bits. For x = 1 these are 1, 2,
        // 4, 8 and 16, which XOR to 0x1F, and 0x63 ^ 0x1F = 0x7C.
        for (int i = 0; i < 5; ++i) {
            result ^= s;
            s = static_cast<uint8_t>((s << 1) | (s >> 7));
        }
        boxes.forward[x] = result;
        boxes.inverse[result] = static_cast<uint8_t>(x);
    }
    return boxes;
}

// Kept in one static copy so that the search in MakeSBoxes is not repeated for each block.
const SBoxes& Boxes() {
    static const SBoxes boxes = MakeSBoxes();
    return boxes;
}

// Row shift offsets by block length (rows 1, 2, 3); Nb = 8 shifts further than the AES rows.
std::array<int, 4> ShiftOffsets(int nb) {
    if (nb == 8) {
        return {0, 1, 3, 4};
    }
    return {0, 1, 2, 3};
}

bool ValidLength(std::size_t bytes) {
    return bytes == 16 || bytes == 24 || bytes == 32;
}

}  // namespace

// The only length check for the cipher: the constructor divides by nk, and the block methods use
// 32-byte buffers, so both rely on it. Lengths are passed on as counts of 4-byte words.
std::optional<Rijndael> Rijndael::Create(std::size_t blockBytes, std::string_view key) {
    if (!ValidLength(blockBytes) || !ValidLength(key.size())) {
        return std::nullopt;
    }
    return Rijndael(static_cast<int>(blockBytes / 4), static_cast<int>(key.size() / 4), key);
}

// Expands the key into one block-sized round key for the start and one per round. A 32-byte block
// with a 16-byte key has nb = 8 and nk = 4, so 14 rounds, 120 words and 480 bytes.
Rijndael::Rijndael(int nb, int nk, std::string_view key) : nb_(nb), rounds_(std::max(nb, nk) + 6) {
    const auto& sbox = Boxes().forward;
    const int totalWords = nb_ * (rounds_ + 1);
    roundKeys_.assign(static_cast<std::size_t>(totalWords) * 4, 0);
    std::copy(key.begin(), key.end(), reinterpret_cast<char*>(roundKeys_.data()));
    uint8_t rcon = 1;
    // The key itself fills the first nk words. Each later word is the one nk places back XORed
    // with the word just before it, which is transformed first at the positions tested below.
    for (int i = nk; i < totalWords; ++i) {
        uint8_t temp[4];
        std::copy_n(&roundKeys_[static_cast<std::size_t>(i - 1) * 4], 4, temp);
        if (i % nk == 0) {
            // Saved because temp[0] is overwritten before the rotation needs it for temp[3].
            const uint8_t first = temp[0];
            temp[0] = static_cast<uint8_t>(sbox[temp[1]] ^ rcon);
            temp[1] = sbox[temp[2]];
            temp[2] = sbox[temp[3]];
            temp[3] = sbox[first];
            rcon = XTime(rcon);  // the constants go on past 0x36 for long expansions (Nb > Nk)
        } else if (nk > 6 && i % nk == 4) {
            // Only 32-byte keys come here: an extra substitution halfway through each group of
            // eight words, at words 12, 20 and so on.
            for (auto& b : temp) {
                b = sbox[b];
            }
        }
        for (int k = 0; k < 4; ++k) {
            roundKeys_[static_cast<std::size_t>(i) * 4 + k] =
                roundKeys_[static_cast<std::size_t>(i - nk) * 4 + k] ^ temp[k];
        }
    }
}

// Both pointers must cover BlockSize() bytes. They may be the same buffer, as in EncryptCbc,
// because the work is done in local arrays and out is written last.
void Rijndael::EncryptBlock(const uint8_t* in, uint8_t* out) const {
    const auto& sbox = Boxes().forward;
    const auto shifts = ShiftOffsets(nb_);
    const std::size_t size = BlockSize();
    uint8_t state[32];
    uint8_t tmp[32];
    for (std::size_t i = 0; i < size; ++i) {
        state[i] = in[i] ^ roundKeys_[i];
    }
    for (int round = 1; round <= rounds_; ++round) {
        // SubBytes and ShiftRows together: row r of column c takes the byte from column c + shift.
        for (int c = 0; c < nb_; ++c) {
            for (int r = 0; r < 4; ++r) {
                // Written to a second array, since shifting in place would overwrite bytes still
                // to be read. With nb = 4, row 1 of column 3 takes its byte from column 0.
                tmp[4 * c + r] = sbox[state[4 * ((c + shifts[r]) % nb_) + r]];
            }
        }
        // The last round does no column mixing, and DecryptBlock relies on that when it starts.
        if (round != rounds_) {
            for (int c = 0; c < nb_; ++c) {
                uint8_t* col = &tmp[4 * c];
                const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                const uint8_t all = a0 ^ a1 ^ a2 ^ a3;
                // The terms reduce to 2*a0 ^ 3*a1 ^ a2 ^ a3 in the field, with a single doubling
                // per byte. The copies in a0 to a3 are needed because col changes as the lines
                // run.
                col[0] = a0 ^ all ^ XTime(a0 ^ a1);
                col[1] = a1 ^ all ^ XTime(a1 ^ a2);
                col[2] = a2 ^ all ^ XTime(a2 ^ a3);
                col[3] = a3 ^ all ^ XTime(a3 ^ a0);
            }
        }
        const uint8_t* key = &roundKeys_[static_cast<std::size_t>(round) * size];
        for (std::size_t i = 0; i < size; ++i) {
            state[i] = tmp[i] ^ key[i];
        }
    }
    std::copy_n(state, size, out);
}

// Undoes EncryptBlock from its last step back: the final round key comes off first, then each pass
// reverses one shift and substitution, removes the key before it and undoes that round's mixing.
void Rijndael::DecryptBlock(const uint8_t* in, uint8_t* out) const {
    const auto& inverse = Boxes().inverse;
    const auto shifts = ShiftOffsets(nb_);
    const std::size_t size = BlockSize();
    uint8_t state[32];
    uint8_t tmp[32];
    const uint8_t* lastKey = &roundKeys_[static_cast<std::size_t>(rounds_) * size];
    for (std::size_t i = 0; i < size; ++i) {
        state[i] = in[i] ^ lastKey[i];
    }
    for (int round = rounds_ - 1; round >= 0; --round) {
        // Inverse ShiftRows and SubBytes: the byte of row r in column c moves back to column c + shift.
        for (int c = 0; c < nb_; ++c) {
            for (int r = 0; r < 4; ++r) {
                tmp[4 * ((c + shifts[r]) % nb_) + r] = inverse[state[4 * c + r]];
            }
        }
        const uint8_t* key = &roundKeys_[static_cast<std::size_t>(round) * size];
        // The key has to come off before the columns are unmixed, because encryption mixed them
        // first and added the key afterwards.
        for (std::size_t i = 0; i < size; ++i) {
            tmp[i] ^= key[i];
        }
        // Round key 0 was added before any mixing, so nothing is left to undo after it.
        if (round != 0) {
            for (int c = 0; c < nb_; ++c) {
                uint8_t* col = &tmp[4 * c];
                const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                // These factors form the inverse of the 2, 3, 1, 1 mixing in EncryptBlock, so
                // changing either set breaks the round trip.
                col[0] = Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9);
                col[1] = Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13);
                col[2] = Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11);
                col[3] = Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14);
            }
        }
        std::copy_n(tmp, size, state);
    }
    std::copy_n(state, size, out);
}

// A block of the wrong size gives an empty string, which cannot be mistaken for a result because a
// block has at least 16 bytes.
std::string Rijndael::EncryptBlock(std::string_view block) const {
    if (block.size() != BlockSize()) {
        return {};
    }
    std::string out(block.size(), '\0');
    EncryptBlock(Bytes(block), reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

std::string Rijndael::DecryptBlock(std::string_view block) const {
    if (block.size() != BlockSize()) {
        return {};
    }
    std::string out(block.size(), '\0');
    DecryptBlock(Bytes(block), reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

std::string Rijndael::EncryptCbc(std::string_view iv, std::string_view plain) const {
    const std::size_t size = BlockSize();
    if (iv.size() != size) {
        return {};
    }
    // Between 1 and a whole block, never 0, so DecryptCbc always finds a count to read. With
    // 16-byte blocks, 20 plain bytes get 12 bytes of value 12, while 16 plain bytes get a full
    // extra block.
    const std::size_t pad = size - plain.size() % size;
    std::string out(plain);
    out.append(pad, static_cast<char>(pad));
    auto* data = reinterpret_cast<uint8_t*>(out.data());
    // The first block is chained to the iv, each later one to the cipher block just written into
    // out. The string no longer grows from here on, so these pointers stay valid.
    const uint8_t* previous = Bytes(iv);
    for (std::size_t offset = 0; offset < out.size(); offset += size) {
        uint8_t* block = data + offset;
        for (std::size_t i = 0; i < size; ++i) {
            block[i] ^= previous[i];
        }
        EncryptBlock(block, block);
        previous = block;
    }
    return out;
}

Core::Result<std::string> Rijndael::DecryptCbc(std::string_view iv, std::string_view cipher) const {
    const std::size_t size = BlockSize();
    // A bad iv length is the caller's mistake and a bad cipher length is damaged data, so the two
    // get different status kinds.
    if (iv.size() != size) {
        return Core::InvalidArgumentError("the iv is not one block");
    }
    if (cipher.empty() || cipher.size() % size != 0) {
        return Core::DataLossError("the cipher text is not a whole number of blocks");
    }
    std::string out(cipher.size(), '\0');
    auto* data = reinterpret_cast<uint8_t*>(out.data());
    const uint8_t* previous = Bytes(iv);
    const uint8_t* source = Bytes(cipher);
    for (std::size_t offset = 0; offset < cipher.size(); offset += size) {
        // Decrypts into a separate buffer, because the next block must be XORed with this block's
        // cipher bytes, not with its plain bytes.
        DecryptBlock(source + offset, data + offset);
        for (std::size_t i = 0; i < size; ++i) {
            data[offset + i] ^= previous[i];
        }
        previous = source + offset;
    }
    // The last byte states how many padding bytes there are. It must be between 1 and the block
    // size, which also keeps the subtraction below from going under zero.
    const std::size_t pad = data[out.size() - 1];
    if (pad == 0 || pad > size) {
        return Core::DataLossError("wrong padding");
    }
    // Each of the padding bytes has to repeat the count, so a plausible last byte alone is not
    // enough.
    for (std::size_t i = out.size() - pad; i < out.size(); ++i) {
        if (data[i] != pad) {
            return Core::DataLossError("wrong padding");
        }
    }
    // When the whole text was one block of padding, this leaves an empty string, which is a
    // success here.
    out.resize(out.size() - pad);
    return out;
}

}  // namespace Io::Crypto

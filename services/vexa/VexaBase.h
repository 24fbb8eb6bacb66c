#pragma once
// The redeem SDK's class-level utilities: its log, the transport to the redeem server (an encrypted
// POST and a plain GET), the transport cipher, the cache files and the number texts.
//
// Sections: log, transport, cipher, files, numbers and time, texts, device and UI.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/vexa/IVexaHost.h"

namespace Scene {
class GameObject;
}

namespace VexaNS {

class VexaBase {
public:
    // --- Log ---
    // Routine lines are written only while the native bridge's debug switch is on. The switch is not
    // owned and must outlive the binding; nullptr (the default) keeps routine lines off.
    static void BindDebugSwitch(const bool* debugSwitch);
    static bool DebugOn();
    // "vexa:" followed by the text, while the switch is on.
    static void Log(std::string_view text);
    // "vexa:" followed by the text and the exception, while the switch is on.
    static void LogException(std::string_view text, const std::exception& e);

    // --- Transport ---
    // result: the plain answer text; none when an encrypted answer could not be decrypted.
    using SuccessDelegate = std::function<void(std::optional<std::string> result)>;
    // code: the HTTP status, 0 without an answer.
    using FailDelegate = std::function<void(int64_t code, std::string errorMsg)>;

    // Encrypts jsonBody with aesSecret and POSTs it as "text/plain" (15 s time-out); the answer is
    // decrypted with the same key. Starts at once on the host's loop and returns. Exactly one callback
    // is called per request, unless the host is destroyed first (then neither).
    static void HttpPostJson(IVexaHost& mono, std::string url, std::string jsonBody, std::string aesSecret,
                             SuccessDelegate success, FailDelegate fail);
    // GET with a 5 s time-out; success receives the answer text as received.
    static void HttpGET(IVexaHost& mono, std::string url, SuccessDelegate success, FailDelegate fail);

    // --- Cipher: AES-128-ECB, PKCS7, standard Base64; the key is the 16 bytes of the key text ---
    // None on failure (a key that is not 16 bytes, bad Base64, wrong length or padding), with an error
    // line in the engine log that carries neither the key nor the text.
    [[nodiscard]] static std::optional<std::string> AesEncryptorBase64(std::string_view text,
                                                                       std::string_view key);
    [[nodiscard]] static std::optional<std::string> AesDecryptorBase64(std::string_view text,
                                                                       std::string_view key);

    // --- Files directly in the app's persistent data folder, UTF-8 without byte-order mark ---
    // Replaces the whole file as one step; an error is logged and nothing else happens.
    static void SaveFile(std::string_view fileName, std::string_view text);
    // The whole file; none when it does not exist or cannot be read (logged).
    [[nodiscard]] static std::optional<std::string> LoadFile(std::string_view fileName);

    // --- Numbers and time ---
    // A decimal number with a point as separator, whatever the device's number format: optional white
    // space and sign, digits with an optional fraction, an optional exponent. None for anything else,
    // and for values beyond the float range.
    [[nodiscard]] static std::optional<float> ParseFloat(std::string_view text);
    // A whole number that fits in 32 bits, with optional white space and sign. None otherwise.
    [[nodiscard]] static std::optional<int32_t> ParseInt(std::string_view text);
    // General format with a point: 7 significant digits when they read back to the same float, else 9
    // (0.1f -> "0.1", 1/3f -> "0.333333343", 1000 -> "1000").
    static std::string FloatToStirng(float value);
    // The UTC instant 1970-01-01 00:00:00 plus seconds, as unix seconds.
    static int64_t FromTimestamp(int32_t seconds) { return seconds; }
    // Seconds from 1970-01-01 00:00 as the device's clock reads that instant, to the UTC instant
    // utcSeconds: utcSeconds minus the zone's offset at 1970-01-01. The shift is one constant, so two
    // readings differ by the seconds elapsed between them, across clock changes too. Beyond the 32-bit
    // range the result stays at its bound.
    static int32_t ToTimestamp(int64_t utcSeconds);
    // ToTimestamp without the 32-bit bound, for sums and differences that must go on after 2038.
    static int64_t ToTimestamp64(int64_t utcSeconds);
    // 0 when a and b are within 0.0000001 of each other, otherwise 1.
    static int CompareFloat(float a, float b);

    // --- Texts (VexaBaseText under the SDK's own names) ---
    static std::string CentToString(int32_t cent);
    static bool JudgeOp(int32_t ori, const std::optional<std::string>& op, int32_t value);
    static bool CheckEmail(std::string_view email);
    // The lower-case hexadecimal MD5 digest of the text's bytes, 32 characters.
    static std::string MD5(std::string_view text);

    // --- Device and UI ---
    // The system the redeem server is told about: always "android".
    static std::string GetSystem();
    // The whole hours of the device's UTC offset now (the device clock of the game's time service), with
    // their sign and without leading zero: "+8",
    // "-5", "+0"; a half hour is dropped ("+5" for +05:30, "-3" for -03:30).
    static std::string GetTimeZone();
    // The same at the UTC instant utcSeconds.
    static std::string GetTimeZone(int64_t utcSeconds);
    // Puts the object at local position (x, y, 0) and sizes its UI rectangle to width x height whatever
    // its anchors. An object without a UI rectangle only moves (logged).
    static void SetRect(Scene::GameObject& obj, float x, float y, float width, float height);
};

namespace Testing {
// Shortens the transport's time-outs (real milliseconds) so a test of a hanging server stays short.
// Values below 1 restore the defaults (15000 for POST, 5000 for GET). For tests only.
void SetTransportTimeouts(int postMs, int getMs);
}  // namespace Testing

}  // namespace VexaNS

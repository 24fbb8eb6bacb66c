// Local I/O costs on the game's hot paths: one encrypted request body through the transport cipher,
// and one flush of the preferences store at the size the redeem state reaches.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/io/Crypto.h"
#include "platform/io/Json.h"
#include "platform/io/Preferences.h"

namespace {

// A request body of about 1 KiB, shaped like a redeem submission.
std::string JsonBody1KiB() {
    Io::Json::TransportWriter w;
    // clang-format off
    w.BeginObject()
        .Key("gameId").String("tilechain")
        .Key("packageName").String("com.example.tilechain")
        .Key("system").String("android")
        .Key("deviceId").String("00000000-0000-0000-0000-000000000000")
        .Key("idfa").String("")
        .Key("cashInfo").BeginObject()
            .Key("amount").Float(12.5f)
            .Key("paypalAccount").String("account")
            .Key("email").String("mail")
            .Key("itemName").String("item_10")
            .Key("itemValue").Float(10.0f)
            .Key("itemCurrency").String("PayPal")
        .EndObject()
        .Key("achievement").BeginObject();
    // clang-format on
    for (int i = 0; w.Text().size() < 1000; ++i) {
        w.Key("VEXA_counter_" + std::to_string(i)).String(std::to_string(i * 37));
    }
    w.EndObject().EndObject();
    std::string body = w.Take();
    body.resize(1024, ' ');  // exactly 1 KiB (trailing blanks are still one JSON value)
    return body;
}

void BM_TransportEncryptBase64Decrypt1KiB(benchmark::State& state) {
    const std::string key = "0123456789abcdef";
    const std::string body = JsonBody1KiB();
    for (auto _ : state) {
        std::string sent = Io::Crypto::Base64Encode(Io::Crypto::AesEcbEncrypt(key, body));
        auto cipher = Io::Crypto::Base64Decode(sent);
        auto plain = Io::Crypto::AesEcbDecrypt(key, *cipher);
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_TransportEncryptBase64Decrypt1KiB);

// Save() of a store holding 100 keys (a third each of integers, floats and texts), one value changed
// per flush as the game does; includes the fsync of the atomic replace.
void BM_PreferencesFlush100Keys(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tilechain-io-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        Io::Preferences prefs(dir / "preferences.json");
        for (int i = 0; i < 100; ++i) {
            const std::string key = "VEXA_key_" + std::to_string(i);
            switch (i % 3) {
                case 0:
                    prefs.SetInt(key, i * 1000);
                    break;
                case 1:
                    prefs.SetFloat(key, static_cast<float>(i) / 3.0f);
                    break;
                default:
                    prefs.SetString(key, "2023-11-14,r" + std::to_string(i));
                    break;
            }
        }
        int32_t n = 0;
        for (auto _ : state) {
            prefs.SetInt("VEXA_open_times", ++n);
            if (!prefs.Save()) {
                state.SkipWithError("Save failed");
                break;
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PreferencesFlush100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

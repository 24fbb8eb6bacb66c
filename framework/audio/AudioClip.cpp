#include "framework/audio/AudioClip.h"

#include <cstdint>

namespace Norvik::Extra::Audio {

namespace {

struct FrameHeader {
    int length = 0;   // bytes, header included
    int samples = 0;  // per frame
    int sampleRate = 0;
};

// Layer III frame headers only: the game's files are MP3.
std::optional<FrameHeader> ReadHeader(const unsigned char* p) {
    if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) {
        return std::nullopt;
    }
    const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (p[1] >> 1) & 3;    // 1: Layer III
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;
    }
    static const int kBitrateV1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kBitrateV2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int kRate[] = {44100, 48000, 32000};
    const bool v1 = version == 3;
    const int bitrate = (v1 ? kBitrateV1 : kBitrateV2)[bitrateIndex] * 1000;
    const int rate = kRate[rateIndex] >> (v1 ? 0 : version == 2 ? 1 : 2);
    FrameHeader h;
    h.samples = v1 ? 1152 : 576;
    h.sampleRate = rate;
    h.length = (v1 ? 144 : 72) * bitrate / rate + padding;
    return h;
}

size_t SkipId3(std::string_view bytes) {
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") {
        return 0;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = (size_t(b[6] & 0x7f) << 21) | (size_t(b[7] & 0x7f) << 14) |
                        (size_t(b[8] & 0x7f) << 7) | size_t(b[9] & 0x7f);
    const size_t footer = (b[5] & 0x10) != 0 ? 10 : 0;
    return 10 + size + footer;
}

}  // namespace

std::optional<double> AudioClip::Mp3Length(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t pos = SkipId3(bytes);
    double seconds = 0;
    bool any = false;
    bool first = true;
    while (pos + 4 <= bytes.size()) {
        auto header = ReadHeader(data + pos);
        if (!header || header->length < 4) {
            ++pos;  // resynchronise on the next frame header
            continue;
        }
        const size_t end = std::min(bytes.size(), pos + static_cast<size_t>(header->length));
        const std::string_view frame = bytes.substr(pos, end - pos);
        // An encoder's information frame carries no audio.
        const bool info = first && (frame.find("Xing") != std::string_view::npos ||
                                    frame.find("Info") != std::string_view::npos);
        if (!info) {
            seconds += static_cast<double>(header->samples) / header->sampleRate;
            any = true;
        }
        first = false;
        pos += static_cast<size_t>(header->length);
    }
    if (!any) {
        return std::nullopt;
    }
    return seconds;
}

std::shared_ptr<const AudioClip> AudioClip::FromMp3(std::string name, std::string_view bytes) {
    auto length = Mp3Length(bytes);
    if (!length) {
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), static_cast<float>(*length));
}

}  // namespace Norvik::Extra::Audio

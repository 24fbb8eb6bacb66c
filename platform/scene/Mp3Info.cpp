#include "platform/scene/Mp3Info.h"

#include <array>

namespace Scene {

namespace {

struct FrameHeader {
    int version = 0;  // 1: MPEG 1, 2: MPEG 2, 25: MPEG 2.5
    int layer = 0;    // 1..3
    int bitrate = 0;  // kbit/s
    int sampleRate = 0;
    int channels = 0;
    int samplesPerFrame = 0;
    int length = 0;  // bytes, header included
};

uint32_t Be32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// kbit/s by [table][index]; tables: V1 L1, V1 L2, V1 L3, V2 L1, V2 L2/L3. Index 0 (free) and 15 are invalid.
constexpr std::array<std::array<int, 16>, 5> kBitrates = {{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
}};
constexpr std::array<int, 3> kRates = {44100, 48000, 32000};

std::optional<FrameHeader> ParseHeader(std::string_view b, size_t at) {
    if (at + 4 > b.size()) {
        return std::nullopt;
    }
    const uint32_t h = Be32(b, at);
    if ((h & 0xFFE00000u) != 0xFFE00000u) {
        return std::nullopt;
    }
    const int versionBits = (h >> 19) & 3;
    const int layerBits = (h >> 17) & 3;
    const int bitrateIndex = (h >> 12) & 15;
    const int rateIndex = (h >> 10) & 3;
    const int padding = (h >> 9) & 1;
    const int mode = (h >> 6) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;  // reserved values; free-format streams are not supported
    }
    FrameHeader f;
    f.version = versionBits == 3 ? 1 : (versionBits == 2 ? 2 : 25);
    f.layer = 4 - layerBits;
    const int table = f.version == 1 ? f.layer - 1 : (f.layer == 1 ? 3 : 4);
    f.bitrate = kBitrates[table][bitrateIndex];
    f.sampleRate = kRates[rateIndex] / (f.version == 1 ? 1 : (f.version == 2 ? 2 : 4));
    f.channels = mode == 3 ? 1 : 2;
    if (f.layer == 1) {
        f.samplesPerFrame = 384;
        f.length = (12 * f.bitrate * 1000 / f.sampleRate + padding) * 4;
    } else {
        f.samplesPerFrame = (f.layer == 3 && f.version != 1) ? 576 : 1152;
        const int factor = f.samplesPerFrame / 8;  // 144 or 72
        f.length = factor * f.bitrate * 1000 / f.sampleRate + padding;
    }
    return f.length >= 4 ? std::optional(f) : std::nullopt;
}

size_t SkipId3v2(std::string_view b) {
    size_t at = 0;
    // Tags may be stacked; each is "ID3", version, flags, a 28-bit synchsafe size.
    while (at + 10 <= b.size() && b.substr(at, 3) == "ID3") {
        const auto s = [&](size_t i) { return size_t(uint8_t(b[at + 6 + i]) & 0x7F); };
        size_t size = (s(0) << 21) | (s(1) << 14) | (s(2) << 7) | s(3);
        const bool footer = (uint8_t(b[at + 5]) & 0x10) != 0;
        at += 10 + size + (footer ? 10 : 0);
    }
    return at;
}

// A header at 'at' that is followed by another one (or by the end of the data, or a tag) is a frame.
bool LooksLikeFrame(std::string_view b, size_t at, const FrameHeader& f) {
    const size_t next = at + f.length;
    if (next >= b.size() || b.substr(next, 3) == "TAG") {
        return next <= b.size();
    }
    return ParseHeader(b, next).has_value();
}

}  // namespace

Core::Result<Mp3Info> Mp3Info::Read(std::string_view b) {
    size_t end = b.size();
    if (end >= 128 && b.substr(end - 128, 3) == "TAG") {
        end -= 128;  // ID3v1
    }
    b = b.substr(0, end);

    size_t at = SkipId3v2(b);
    std::optional<FrameHeader> first;
    for (; at + 4 <= b.size(); ++at) {
        if (uint8_t(b[at]) == 0xFF && (first = ParseHeader(b, at)) && LooksLikeFrame(b, at, *first)) {
            break;
        }
        first.reset();
    }
    if (!first) {
        return Core::InvalidArgumentError("no MPEG audio frame found");
    }

    Mp3Info info;
    info.sampleRate = first->sampleRate;
    info.channels = first->channels;

    // Xing/Info sits after the side information of the first frame; VBRI 32 bytes after the header.
    const size_t sideInfo =
        first->version == 1 ? (first->channels == 1 ? 17 : 32) : (first->channels == 1 ? 9 : 17);
    const size_t xing = at + 4 + sideInfo;
    int64_t delay = 0, padding = 0;
    if (first->layer == 3 && xing + 8 <= b.size() &&
        (b.substr(xing, 4) == "Xing" || b.substr(xing, 4) == "Info")) {
        const uint32_t flags = Be32(b, xing + 4);
        size_t field = xing + 8;
        if ((flags & 1) != 0 && field + 4 <= b.size()) {
            info.frames = Be32(b, field);
            info.fromHeader = true;
            field += 4;
        }
        field += ((flags & 2) != 0 ? 4 : 0) + ((flags & 4) != 0 ? 100 : 0) + ((flags & 8) != 0 ? 4 : 0);
        // Encoder tag: 9 bytes of version, then 12 bytes, then 12 bits of delay and 12 of padding.
        if (field + 24 <= b.size() &&
            (b.substr(field, 4) == "LAME" || b.substr(field, 4) == "Lavc" || b.substr(field, 4) == "Lavf")) {
            const auto byte = [&](size_t i) { return int64_t(uint8_t(b[field + 21 + i])); };
            delay = (byte(0) << 4) | (byte(1) >> 4);
            padding = ((byte(1) & 0x0F) << 8) | byte(2);
        }
    } else if (at + 4 + 32 + 18 <= b.size() && b.substr(at + 4 + 32, 4) == "VBRI") {
        info.frames = Be32(b, at + 4 + 32 + 14);
        info.fromHeader = true;
    }

    if (!info.fromHeader) {
        // Walk the frames; stop at the first place that is not a frame (trailing junk or a tag).
        size_t pos = at;
        while (auto f = ParseHeader(b, pos)) {
            if (pos + f->length > b.size()) {
                break;  // a truncated last frame does not play
            }
            ++info.frames;
            pos += f->length;
        }
    }
    info.samples = info.frames * first->samplesPerFrame;
    if (delay + padding < info.samples) {
        info.samples -= delay + padding;
    }
    info.seconds = static_cast<double>(info.samples) / info.sampleRate;
    return info;
}

}  // namespace Scene

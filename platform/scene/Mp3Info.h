#pragma once
// Mp3Info: the length of an MPEG audio file (layers I-III, MPEG 1, 2 and 2.5) read from its frame
// headers, without decoding. A Xing/Info or VBRI header gives the frame count at once; otherwise every
// frame is walked. A LAME/Lavc tag's encoder delay and padding are taken off, so a gapless file reports
// the length of what was encoded. ID3v2 tags in front and an ID3v1 tag at the end are skipped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Status.h"

namespace Scene {

struct Mp3Info {
    int sampleRate = 0;       // Hz, of the first frame
    int channels = 0;         // 1 or 2
    int64_t frames = 0;       // audio frames (a Xing/Info frame is not counted)
    int64_t samples = 0;      // per channel, after encoder delay and padding
    double seconds = 0;       // samples / sampleRate
    bool fromHeader = false;  // the count came from a Xing/Info/VBRI header

    // The info of bytes; InvalidArgument for data without MPEG frames.
    static Core::Result<Mp3Info> Read(std::string_view bytes);
};

}  // namespace Scene

#pragma once

namespace AmbrelNS {

// Where the banner sits; travels to the native side as its integer value.
enum class BannerPos {
    TOP = 0,
    BOTTOM = 1,
};

}  // namespace AmbrelNS

#pragma once

namespace testing_support {

// A pixel read back from a frame, 0..255 per channel.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

} // namespace testing_support

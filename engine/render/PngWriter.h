#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Writes 8-bit images as PNG files.
class PngWriter {
public:
    // `pixels` holds height rows of width * channels bytes (1..4 channels),
    // the first row at the top. Returns false if the file cannot be written.
    static bool Write(const std::string& path, int width, int height, int channels, const uint8_t* pixels);
};

} // namespace engine

#include "engine/render/PngWriter.h"

// Static, so the encoder's symbols cannot clash with another copy linked in elsewhere.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height, int channels, const uint8_t* pixels) {
    if (width <= 0 || height <= 0 || channels < 1 || channels > 4 || !pixels) {
        return false;
    }
    return stbi_write_png(path.c_str(), width, height, channels, pixels, width * channels) != 0;
}

} // namespace engine

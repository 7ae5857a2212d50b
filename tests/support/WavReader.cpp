/*
 * Loads a WAV file by walking its chunks, taking the format from one and the samples from the
 * other, then answers questions about length and loudness. A rejected file leaves no samples.
 */
#include "tests/support/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testing_support {

namespace {

// Little-endian: bytes 44 AC 00 00 in hex give 44100. The top byte is widened first so that its
// shift stays unsigned.
uint32_t U32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

} // namespace

WavReader::WavReader(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    // 44 bytes is the smallest usable file: 12 of RIFF header, 24 of format chunk and 8 of data
    // header.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4)) {
        return;
    }
    // Walk the chunks: "fmt " first, then "data".
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = U32(&bytes[at + 4]);
        const unsigned char* body = &bytes[at + 8];
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            if (U16(body) != 1 || U16(body + 14) != 16) {
                return;
            }
            channels_ = U16(body + 2);
            sampleRate_ = static_cast<int>(U32(body + 4));
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // A declared size beyond the end of the file is cut to the bytes present, then halved
            // into 16-bit samples.
            const size_t count = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            samples_.resize(count);
            std::memcpy(samples_.data(), body, count * 2);
            return;
        }
        // Chunks are padded to even length, so a body of 5 bytes advances by 14.
        at += 8 + size + (size & 1);
    }
}

long WavReader::Frames() const {
    return channels_ ? static_cast<long>(samples_.size()) / channels_ : 0;
}

double WavReader::Peak(double from, double to) const {
    const long first = std::clamp<long>(std::lround(from * sampleRate_), 0, Frames());
    // Clamping to first makes a reversed range empty, with a peak of 0.
    const long last = std::clamp<long>(std::lround(to * sampleRate_), first, Frames());
    int peak = 0;
    for (long i = first * channels_; i < last * channels_; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples_[static_cast<size_t>(i)])));
    }
    return peak / 32768.0;
}

} // namespace testing_support

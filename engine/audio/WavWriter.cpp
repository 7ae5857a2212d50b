#include "engine/audio/WavWriter.h"

#include "engine/audio/Pcm16.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Shifts put the lowest byte first whatever the machine's own order: 44100 (0xAC44) is written as
// 44 AC 00 00.
void PutU32(std::FILE* file, uint32_t value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 24)};
    std::fwrite(bytes, 1, 4, file);
}

void PutU16(std::FILE* file, uint16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                    static_cast<unsigned char>(value >> 8)};
    std::fwrite(bytes, 1, 2, file);
}

} // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::string& path, int channels, int sampleRate) {
    // Finishes a file still open with its own format and byte count, before those fields are
    // overwritten below.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        return false;
    }
    channels_ = channels;
    sampleRate_ = sampleRate;
    dataBytes_ = 0;
    WriteHeader();
    return true;
}

void WavWriter::WriteHeader() {
    headerBytes_ = dataBytes_;
    // Two bytes per sample: stereo gives 4 bytes per frame, and at 44100 Hz a byte rate of 176400.
    const uint16_t blockAlign = static_cast<uint16_t>(channels_ * 2);
    std::fwrite("RIFF", 1, 4, file_);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    PutU32(file_, 36 + dataBytes_);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    PutU32(file_, 16);
    PutU16(file_, 1); // integer PCM
    PutU16(file_, static_cast<uint16_t>(channels_));
    PutU32(file_, static_cast<uint32_t>(sampleRate_));
    PutU32(file_, static_cast<uint32_t>(sampleRate_) * blockAlign);
    PutU16(file_, blockAlign);
    PutU16(file_, 16);
    std::fwrite("data", 1, 4, file_);
    PutU32(file_, dataBytes_);
}

void WavWriter::Write(std::span<const int16_t> samples) {
    if (!file_ || samples.empty()) {
        return;
    }
    // WAV is little-endian, as is every machine we ship on.
    dataBytes_ += static_cast<uint32_t>(std::fwrite(samples.data(), 2, samples.size(), file_) * 2);
    // Once a second of sound the header is brought up to date, so that a run
    // that is killed still leaves a file that plays up to about then.
    if (dataBytes_ - headerBytes_ >= static_cast<uint32_t>(sampleRate_ * channels_ * 2)) {
        std::fseek(file_, 0, SEEK_SET);
        WriteHeader();
        // Back to the end, or the next samples would overwrite the first ones.
        std::fseek(file_, 0, SEEK_END);
        std::fflush(file_);
    }
}

void WavWriter::WriteSilence(long frames) {
    static const std::vector<int16_t> zeros(4096, 0);
    // Counted in samples, not frames: 3000 stereo frames are 6000 samples, written as 4096 and
    // then 1904. Zero or negative counts write nothing.
    for (long left = frames * channels_; left > 0;) {
        const long chunk = std::min<long>(left, static_cast<long>(zeros.size()));
        Write(std::span(zeros.data(), static_cast<size_t>(chunk)));
        left -= chunk;
    }
}

bool WavWriter::Close() {
    if (!file_) {
        return true;
    }
    std::fseek(file_, 0, SEEK_SET);
    WriteHeader();
    const bool written = !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return written && closed;
}

bool WavWriter::WriteMono(const std::string& path, std::span<const float> samples, int sampleRate) {
    WavWriter writer;
    if (!writer.Open(path, 1, sampleRate)) {
        return false;
    }
    std::vector<int16_t> pcm(samples.size());
    ToPcm16(samples, pcm.data());
    writer.Write(pcm);
    return writer.Close();
}

} // namespace engine

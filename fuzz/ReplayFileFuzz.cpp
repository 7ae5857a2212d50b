// A replay file as anyone may hand it over: reading it never crashes, never
// takes more than 64 MiB of memory (a few kilobytes of zlib can unpack to
// gigabytes of frames), and whatever reads as a replay writes back as one
// that reads the same. The checksum keeps random bytes out of the blocks, so
// the same bytes are also read as an unpacked header and an unpacked block
// of frames.
#include "engine/replay/ReplayCodec.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

#include <sanitizer/allocator_interface.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The heap the reader holds at its peak, counted by the sanitizer's hooks on
// every allocation and release while a file is read.
constexpr long long MEMORY_LIMIT = 64ll << 20;
bool watching = false;
long long live = 0;

void OnAllocate(const volatile void*, size_t size) {
    if (!watching) {
        return;
    }
    live += static_cast<long long>(size);
    if (live > MEMORY_LIMIT) {
        watching = false;
        std::fprintf(stderr, "replay reader holds %lld bytes, over the %lld allowed\n", live, MEMORY_LIMIT);
        std::abort();
    }
}

void OnRelease(const volatile void* pointer) {
    if (watching) {
        live -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
    }
}

std::optional<engine::Replay> ParseWatched(std::string_view bytes, std::string& error) {
    live = 0;
    watching = true;
    std::optional<engine::Replay> replay = engine::ReplayReader::Parse(bytes, error);
    watching = false;
    return replay;
}

// Bits, not values: a NaN step or position must come back as the same NaN.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool SameEvent(const engine::InputEvent& a, const engine::InputEvent& b) {
    const auto* fingerA = std::get_if<engine::FingerEvent>(&a);
    const auto* fingerB = std::get_if<engine::FingerEvent>(&b);
    if (fingerA && fingerB) {
        return fingerA->kind == fingerB->kind && fingerA->finger == fingerB->finger &&
               SameBits(fingerA->position.x, fingerB->position.x) &&
               SameBits(fingerA->position.y, fingerB->position.y);
    }
    return a == b;
}

void CheckSameFrames(const std::vector<engine::ReplayFrame>& a, const std::vector<engine::ReplayFrame>& b) {
    if (a.size() != b.size()) {
        std::abort();
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameBits(a[i].delta, b[i].delta) || a[i].screen != b[i].screen ||
            a[i].events.size() != b[i].events.size()) {
            std::abort();
        }
        for (size_t e = 0; e < a[i].events.size(); ++e) {
            if (!SameEvent(a[i].events[e], b[i].events[e])) {
                std::abort();
            }
        }
    }
}

void WholeFile(std::string_view bytes) {
    std::string error;
    const std::optional<engine::Replay> replay = ParseWatched(bytes, error);
    if (!replay) {
        if (error.empty()) {
            std::abort();
        }
        return;
    }
    std::string written;
    {
        engine::ReplayWriter writer(replay->header, [&written](std::string_view piece) {
            written.append(piece);
            return true;
        });
        for (const engine::ReplayFrame& frame : replay->frames) {
            writer.Add(frame);
        }
    }
    const std::optional<engine::Replay> again = engine::ReplayReader::Parse(written, error);
    if (!again || !(again->header == replay->header)) {
        std::abort();
    }
    CheckSameFrames(replay->frames, again->frames);
}

void UnpackedBlocks(std::string_view bytes) {
    if (const std::optional<engine::ReplayHeader> header = engine::ReplayCodec::DecodeHeader(bytes)) {
        const std::optional<engine::ReplayHeader> again =
            engine::ReplayCodec::DecodeHeader(engine::ReplayCodec::EncodeHeader(*header));
        if (!again || !(*again == *header)) {
            std::abort();
        }
    }
    std::vector<engine::ReplayFrame> frames;
    size_t budget = engine::ReplayReader::MAX_PLAYBACK_BYTES;
    if (engine::ReplayCodec::DecodeFrames(bytes, frames, budget)) {
        std::string encoded;
        for (size_t i = 0; i < frames.size(); ++i) {
            engine::ReplayCodec::EncodeFrame(frames[i], i > 0 ? &frames[i - 1] : nullptr, encoded);
        }
        std::vector<engine::ReplayFrame> again;
        budget = engine::ReplayReader::MAX_PLAYBACK_BYTES;
        if (!engine::ReplayCodec::DecodeFrames(encoded, again, budget)) {
            std::abort();
        }
        CheckSameFrames(frames, again);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnRelease);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WholeFile(bytes);
    UnpackedBlocks(bytes);
    return 0;
}

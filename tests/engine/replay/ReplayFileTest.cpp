// A replay written frame by frame reads back exactly, and no damaged or cut
// copy of one reads at all.
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::FingerEvent;
using engine::FocusEvent;
using engine::Key;
using engine::KeyEvent;
using engine::ReplayFrame;
using engine::ReplayHeader;
using engine::TextEvent;

std::string Write(const ReplayHeader& header, const std::vector<ReplayFrame>& frames) {
    std::string bytes;
    engine::ReplayWriter writer(header, [&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
    for (const ReplayFrame& frame : frames) {
        writer.Add(frame);
    }
    writer.Finish();
    return bytes;
}

ReplayHeader SomeHeader() {
    return {.gameVersion = "1.0.0+abc",
            .seed = 0xfedcba9876543210ull,
            .options = R"({"autoplay":true,"levels":2})",
            .store = {{.key = "big", .integer = std::numeric_limits<int64_t>::min()},
                      {.key = "coins", .integer = 1234},
                      {.key = "name", .isText = true, .text = std::string("F\0g\xff", 4)},
                      {.key = "empty", .isText = true}},
            .files = {{"remote_config.json", R"({"int_cooldown":"5"})"}}};
}

// Frames as windows and players make them: a fixed step, clock-measured
// steps, a resize, fingers, keys with repeats, text and focus.
std::vector<ReplayFrame> SomeFrames(int count) {
    std::vector<ReplayFrame> frames;
    for (int i = 0; i < count; ++i) {
        ReplayFrame frame{.delta = i % 7 == 0 ? 1.0f / 60.0f : static_cast<float>((16000 + i % 900) / 1e6),
                          .screen = i < count / 2 ? glm::ivec2(540, 960) : glm::ivec2(1080, 1920)};
        if (i % 5 == 1) {
            frame.events = {FingerEvent{FingerEvent::Kind::DOWN, i % 3, {0.1f * i, 3.0e-7f}},
                            FingerEvent{FingerEvent::Kind::MOVE, 0, {-0.0f, 1e30f}}};
        }
        if (i % 11 == 2) {
            frame.events.insert(frame.events.end(),
                                {KeyEvent{Key::ESCAPE, true, false}, KeyEvent{Key::BACKSPACE, true, true},
                                 TextEvent{"é" + std::to_string(i)}, FocusEvent{i % 2 == 0}});
        }
        frames.push_back(std::move(frame));
    }
    frames.front().delta = 0.0f;
    frames.back().delta = std::nextafter(0.1f, 1.0f);
    return frames;
}

TEST(ReplayFileTest, HeaderAndFramesReadBackBitForBitAcrossBlocks) {
    const ReplayHeader header = SomeHeader();
    // Enough frames for several blocks.
    const std::vector<ReplayFrame> frames = SomeFrames(40000);
    const std::string bytes = Write(header, frames);

    std::string error;
    const std::optional<engine::Replay> replay = engine::ReplayReader::Parse(bytes, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->header, header);
    ASSERT_EQ(replay->frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(replay->frames[i], frames[i]) << "frame " << i;
        ASSERT_EQ(std::bit_cast<uint32_t>(replay->frames[i].delta), std::bit_cast<uint32_t>(frames[i].delta));
    }
}

// A checksum over everything: each cut and each flipped bit is refused with
// a reason, never read as some other run.
TEST(ReplayFileTest, EveryCutAndEveryFlippedBitIsRefused) {
    const std::string bytes = Write(SomeHeader(), SomeFrames(30));
    std::string error;
    ASSERT_TRUE(engine::ReplayReader::Parse(bytes, error)) << error;
    for (size_t size = 0; size < bytes.size(); ++size) {
        error.clear();
        EXPECT_FALSE(engine::ReplayReader::Parse(bytes.substr(0, size), error)) << "cut to " << size;
        EXPECT_FALSE(error.empty());
    }
    for (size_t at = 0; at < bytes.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            error.clear();
            EXPECT_FALSE(engine::ReplayReader::Parse(damaged, error)) << "byte " << at << " bit " << bit;
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_FALSE(engine::ReplayReader::Parse(bytes + "x", error));
}

} // namespace

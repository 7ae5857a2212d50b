// A replay written frame by frame reads back exactly, a cut copy reads as
// far as its whole blocks go, and no damaged copy reads at all.
#include "engine/core/Time.h"
#include "engine/replay/ReplayCodec.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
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
                                 KeyEvent{Key::PAUSE, false, false}, TextEvent{"é" + std::to_string(i)},
                                 FocusEvent{i % 2 == 0}});
        }
        frames.push_back(std::move(frame));
    }
    frames.front().delta = 0.0f;
    frames.back().delta = std::nextafter(0.1f, 0.0f);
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

// The file of a run killed at any moment is the run up to its last whole
// block: every cut past the first frames block plays exactly the frames
// written whole by then, and everything before is refused. No block waits
// for more than a few seconds of play, and a scene load closes one at once.
TEST(ReplayFileTest, ACutFilePlaysItsWholeBlocksAndNothingBeforeItsFirst) {
    const std::vector<ReplayFrame> frames = SomeFrames(400);
    std::string bytes;
    // Where the file stood after each piece the writer gave out, and how many frames were added by then.
    std::vector<std::pair<size_t, size_t>> written;
    size_t added = 0;
    engine::ReplayWriter writer(SomeHeader(), [&](std::string_view piece) {
        bytes.append(piece);
        written.emplace_back(bytes.size(), added);
        return true;
    });
    const size_t sceneLoad = 50;
    for (const ReplayFrame& frame : frames) {
        ++added;
        writer.Add(frame);
        if (added == sceneLoad) {
            writer.CloseBlock();
        }
    }
    writer.Finish();
    ASSERT_GE(written.size(), 5u);
    EXPECT_EQ(written[1].second, sceneLoad);
    for (size_t block = 2; block + 1 < written.size(); ++block) {
        float seconds = 0.0f;
        for (size_t i = written[block - 1].second; i < written[block].second; ++i) {
            seconds += frames[i].delta;
        }
        EXPECT_LT(seconds, engine::ReplayWriter::BLOCK_SECONDS + 0.1) << "block " << block;
    }

    for (size_t size = 0; size < bytes.size(); ++size) {
        size_t whole = 0;
        for (const auto& [end, count] : written) {
            whole = end <= size ? count : whole;
        }
        std::string error;
        const std::optional<engine::Replay> replay =
            engine::ReplayReader::Parse(bytes.substr(0, size), error);
        if (whole == 0) {
            EXPECT_FALSE(replay) << "cut to " << size;
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(replay) << "cut to " << size << ": " << error;
        EXPECT_FALSE(replay->closed);
        ASSERT_EQ(replay->frames.size(), whole) << "cut to " << size;
        EXPECT_TRUE(std::equal(replay->frames.begin(), replay->frames.end(), frames.begin()));
    }
    std::string error;
    const std::optional<engine::Replay> whole = engine::ReplayReader::Parse(bytes, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_TRUE(whole->closed);
    EXPECT_EQ(whole->frames, frames);
}

// Checksums on every block and over the whole file: each flipped bit is
// refused with a reason, never read as some other run or as a shorter one.
TEST(ReplayFileTest, EveryFlippedBitIsRefused) {
    const std::string bytes = Write(SomeHeader(), SomeFrames(300));
    std::string error;
    ASSERT_TRUE(engine::ReplayReader::Parse(bytes, error)) << error;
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
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
}

// The start of a file its run did not close, with one frames block of `raw`.
std::string Unclosed(const ReplayHeader& header, const std::string& raw) {
    using engine::ReplayCodec;
    std::string bytes(ReplayCodec::MAGIC);
    ReplayCodec::PutU16(bytes, ReplayCodec::FORMAT);
    return bytes + ReplayCodec::EncodeBlock(ReplayCodec::HEADER_BLOCK, ReplayCodec::EncodeHeader(header)) +
           ReplayCodec::EncodeBlock(ReplayCodec::FRAMES_BLOCK, raw);
}

// A frames block as large as one may be, of a million frames: the first says
// its step and screen (flags 3), every later one repeats them in a byte.
std::string OneByteFrames() {
    std::string raw(1, '\x03');
    engine::ReplayCodec::PutU32(raw, std::bit_cast<uint32_t>(1.0f / 60.0f));
    return raw + std::string("\x02\x02", 2) + std::string(engine::ReplayCodec::MAX_FRAMES_BYTES - 8, '\0');
}

// Files no game wrote, with sound checksums: a time step no loop plays, or
// more frames and values than any run makes (a few kilobytes of zlib unpack
// to gigabytes of frames), are refused before they cost the memory.
TEST(ReplayFileTest, FilesNoRunCouldHaveWrittenAreRefused) {
    auto withStep = [](float delta) {
        std::vector<ReplayFrame> frames = SomeFrames(10);
        frames[5].delta = delta;
        return Write(SomeHeader(), frames);
    };
    const std::string oneByteFrames = OneByteFrames();
    std::string countedBomb = Write(SomeHeader(), SomeFrames(10));
    countedBomb.resize(countedBomb.size() - 8);
    engine::ReplayCodec::PutU32(countedBomb, 0xffffffffu);
    engine::ReplayCodec::PutU32(countedBomb, engine::ReplayCodec::Crc32(0, countedBomb));
    ReplayHeader crowded = SomeHeader();
    for (size_t i = 0; i <= engine::ReplayCodec::MAX_STORE_ENTRIES; ++i) {
        crowded.store.push_back({.key = "k" + std::to_string(i)});
    }

    const std::pair<const char*, std::string> cases[] = {
        {"an infinite step", withStep(std::numeric_limits<float>::infinity())},
        {"a huge step", withStep(3.4e38f)},
        {"a step of 2^63 microseconds", withStep(9.223372e12f)},
        {"a whole-microsecond step of 5 s", withStep(5.0f)},
        {"a step just past the longest frame", withStep(std::nextafter(0.1f, 1.0f))},
        {"a negative step", withStep(-0.016f)},
        {"a step that is not a number", withStep(std::numeric_limits<float>::quiet_NaN())},
        {"a block of a million one-byte frames", Unclosed(SomeHeader(), oneByteFrames)},
        {"an end that counts 4 billion frames", countedBomb},
        {"a header of more values than the game keeps", Write(crowded, SomeFrames(10))},
        {"more than a replay file holds", std::string(engine::ReplayReader::MAX_FILE_BYTES + 1, 'F')},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(engine::ReplayReader::Parse(bytes, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    EXPECT_FALSE(engine::ReplayReader::Parse(Unclosed(SomeHeader(), oneByteFrames), error));
    EXPECT_TRUE(error.starts_with("too long to play back")) << error;
    EXPECT_FALSE(engine::ReplayReader::Parse(std::string(countedBomb), error));
    EXPECT_TRUE(error.starts_with("too long to play back")) << error;
    EXPECT_TRUE(engine::ReplayReader::Parse(withStep(engine::Time::MAX_FRAME_DELTA), error)) << error;
}

// The caller sees the header before any frame is unpacked, and its refusal
// (another build's replay) is the answer, whatever the frames hold.
TEST(ReplayFileTest, TheHeaderIsCheckedBeforeAnyFrameIsUnpacked) {
    const std::string oneByteFrames = OneByteFrames();
    std::string error;
    int asked = 0;
    const auto otherBuild = [&asked](const ReplayHeader& header, std::string& why) {
        ++asked;
        why = "recorded by " + header.gameVersion;
        return false;
    };
    EXPECT_FALSE(engine::ReplayReader::Parse(Unclosed(SomeHeader(), oneByteFrames), error, otherBuild));
    EXPECT_EQ(error, "recorded by 1.0.0+abc");
    EXPECT_EQ(asked, 1);
}

} // namespace

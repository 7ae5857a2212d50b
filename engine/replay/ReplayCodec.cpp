#include "engine/replay/ReplayCodec.h"

#include "engine/core/Time.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// MICROSECONDS only qualifies DELTA, so 15, all four together, is the highest flags byte
// DecodeFrames takes.
enum Flags : uint8_t { DELTA = 1, SCREEN = 2, EVENTS = 4, MICROSECONDS = 8 };

// A float's bits and back, by copy: not every standard library the game is
// built with has std::bit_cast.
uint32_t BitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatOf(uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A time step of whole microseconds, as the windowed loop measures them, is
// stored as that number: half the bytes of its float bits after compression.
float FromMicroseconds(uint64_t microseconds) {
    // The encoder tries this same division beforehand to learn whether a count gives back the
    // exact float.
    return static_cast<float>(static_cast<double>(microseconds) / 1e6);
}

std::optional<uint64_t> InMicroseconds(float delta) {
    if (!(delta >= 0.0f && delta < 1e3f)) {
        return std::nullopt;
    }
    const auto microseconds = static_cast<uint64_t>(std::llround(static_cast<double>(delta) * 1e6));
    if (BitsOf(FromMicroseconds(microseconds)) != BitsOf(delta)) {
        return std::nullopt;
    }
    return microseconds;
}
enum EventKind : uint8_t { FINGER, KEY, TEXT, FOCUS };
enum ValueType : uint8_t { INTEGER, STRING };

// LEB128: seven bits a byte, lowest first, the top bit set on all but the last. 300 becomes 0xAC
// 0x02; anything below 128 takes one byte.
void PutNumber(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

void PutText(std::string& out, std::string_view text) {
    PutNumber(out, text.size());
    out.append(text);
}

void PutFloat(std::string& out, float value) {
    ReplayCodec::PutU32(out, BitsOf(value));
}

// Reads what the Put* functions wrote; any read past the end, or a number
// that does not fit, leaves it failed and every later read returns zeros.
class ByteReader {
public:
    // Keeps a view, so the bytes must outlive the reader.
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    size_t Left() const { return bytes_.size() - at_; }

    uint8_t Byte() {
        if (!Need(1)) {
            return 0;
        }
        return static_cast<uint8_t>(bytes_[at_++]);
    }
    uint32_t U32() {
        if (!Need(4)) {
            return 0;
        }
        const uint32_t value = ReplayCodec::GetU32(bytes_, at_);
        at_ += 4;
        return value;
    }
    uint64_t U64() {
        const uint64_t low = U32();
        return low | static_cast<uint64_t>(U32()) << 32;
    }
    float Float() { return FloatOf(U32()); }
    uint64_t Number() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t byte = Byte();
            value |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        ok_ = false;
        return 0;
    }
    // A count of things that take at least `each` bytes: never more than the bytes left can hold.
    size_t Count(size_t each) {
        const uint64_t count = Number();
        if (count > Left() / each) {
            ok_ = false;
            return 0;
        }
        return static_cast<size_t>(count);
    }
    int Int() {
        const uint64_t value = Number();
        if (value > INT_MAX) {
            ok_ = false;
            return 0;
        }
        return static_cast<int>(value);
    }
    std::string Text() {
        const size_t size = Count(1);
        if (!ok_) {
            return {};
        }
        std::string text(bytes_.substr(at_, size));
        at_ += size;
        return text;
    }
    void Fail() { ok_ = false; }

private:
    // Once failed, it refuses even reads that would fit, and at_ stays put, so nothing behind a
    // failure is taken for data.
    bool Need(size_t count) {
        if (!ok_ || Left() < count) {
            ok_ = false;
            return false;
        }
        return true;
    }

    std::string_view bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

// Maps 0, -1, 1, -2 to 0, 1, 2, 3, so that numbers near zero stay short in PutNumber whatever
// their sign. The right shift spreads the sign into a mask that flips the bits of a negative
// value.
uint64_t ZigZag(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

// The low bit picks the mask: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
int64_t UnZigZag(uint64_t value) {
    return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
}

// Nothing separates events, so DecodeEvent has to read exactly these fields in this order. A new
// alternative of InputEvent needs a branch here: without one it adds no bytes while EncodeFrame
// still counts it.
void EncodeEvent(const InputEvent& event, std::string& out) {
    if (const auto* finger = std::get_if<FingerEvent>(&event)) {
        out.push_back(static_cast<char>(FINGER));
        out.push_back(static_cast<char>(finger->kind));
        PutNumber(out, ZigZag(finger->finger));
        PutFloat(out, finger->position.x);
        PutFloat(out, finger->position.y);
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
        out.push_back(static_cast<char>(KEY));
        out.push_back(static_cast<char>(key->key));
        // Bit 0 is down and bit 1 repeat, so a key that is down and repeating gives 3.
        out.push_back(static_cast<char>((key->down ? 1 : 0) | (key->repeat ? 2 : 0)));
    } else if (const auto* text = std::get_if<TextEvent>(&event)) {
        out.push_back(static_cast<char>(TEXT));
        PutText(out, text->utf8);
    } else if (const auto* focus = std::get_if<FocusEvent>(&event)) {
        out.push_back(static_cast<char>(FOCUS));
        out.push_back(focus->focused ? 1 : 0);
    }
}

// Gives nothing for an unknown kind or a value out of range. Bytes that run out read as zeros and
// may still form an event, so the caller has to test in.Ok() as well.
std::optional<InputEvent> DecodeEvent(ByteReader& in) {
    switch (in.Byte()) {
    case FINGER: {
        const uint8_t kind = in.Byte();
        // Checked before the cast. A kind declared after MOVE would be refused here, as would a
        // key after OTHER below.
        if (kind > static_cast<uint8_t>(FingerEvent::Kind::MOVE)) {
            return std::nullopt;
        }
        const int64_t finger = UnZigZag(in.Number());
        if (finger < INT_MIN || finger > INT_MAX) {
            return std::nullopt;
        }
        const float x = in.Float();
        const float y = in.Float();
        return FingerEvent{static_cast<FingerEvent::Kind>(kind), static_cast<int>(finger), {x, y}};
    }
    case KEY: {
        const uint8_t key = in.Byte();
        const uint8_t bits = in.Byte();
        if (key > static_cast<uint8_t>(Key::OTHER) || bits > 3) {
            return std::nullopt;
        }
        return KeyEvent{static_cast<Key>(key), (bits & 1) != 0, (bits & 2) != 0};
    }
    case TEXT:
        return TextEvent{in.Text()};
    case FOCUS: {
        const uint8_t focused = in.Byte();
        if (focused > 1) {
            return std::nullopt;
        }
        return FocusEvent{focused == 1};
    }
    default:
        return std::nullopt;
    }
}

} // namespace

void ReplayCodec::PutU16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void ReplayCodec::PutU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

// Does no bounds check: the caller makes sure that four bytes lie from `at` on. The cast to
// uint8_t stops bytes from 0x80 up being sign-extended where char is signed.
uint32_t ReplayCodec::GetU32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

std::string ReplayCodec::EncodeHeader(const ReplayHeader& header) {
    std::string out;
    PutText(out, header.gameVersion);
    // Low half first, which makes the two together the little-endian number that U64 reads.
    PutU32(out, static_cast<uint32_t>(header.seed));
    PutU32(out, static_cast<uint32_t>(header.seed >> 32));
    PutText(out, header.options);
    PutNumber(out, header.store.size());
    for (const SettingsStore::Entry& entry : header.store) {
        PutText(out, entry.key);
        out.push_back(static_cast<char>(entry.isText ? STRING : INTEGER));
        // Only the member isText picks is stored; the other has its default value after decoding.
        if (entry.isText) {
            PutText(out, entry.text);
        } else {
            PutNumber(out, ZigZag(entry.integer));
        }
    }
    PutNumber(out, header.files.size());
    // The map iterates in name order, so the same files give the same bytes however they were
    // added.
    for (const auto& [name, bytes] : header.files) {
        PutText(out, name);
        PutText(out, bytes);
    }
    return out;
}

std::optional<ReplayHeader> ReplayCodec::DecodeHeader(std::string_view bytes) {
    ByteReader in(bytes);
    ReplayHeader header;
    header.gameVersion = in.Text();
    header.seed = in.U64();
    header.options = in.Text();
    // A key and a type byte and a value: 3 bytes at the least.
    const size_t entries = in.Count(3);
    if (entries > MAX_STORE_ENTRIES) {
        return std::nullopt;
    }
    for (size_t count = entries; count > 0 && in.Ok(); --count) {
        SettingsStore::Entry entry{.key = in.Text()};
        const uint8_t type = in.Byte();
        if (type == STRING) {
            entry.isText = true;
            entry.text = in.Text();
        } else if (type == INTEGER) {
            entry.integer = UnZigZag(in.Number());
        } else {
            in.Fail();
        }
        header.store.push_back(std::move(entry));
    }
    const size_t files = in.Count(2);
    if (files > MAX_FILES) {
        return std::nullopt;
    }
    for (size_t count = files; count > 0 && in.Ok(); --count) {
        std::string name = in.Text();
        header.files[std::move(name)] = in.Text();
    }
    if (!in.Ok() || !in.AtEnd()) {
        return std::nullopt;
    }
    return header;
}

void ReplayCodec::EncodeFrame(const ReplayFrame& frame, const ReplayFrame* previous, std::string& out) {
    uint8_t flags = 0;
    if (!previous || BitsOf(previous->delta) != BitsOf(frame.delta)) {
        flags |= DELTA;
    }
    if (!previous || previous->screen != frame.screen) {
        flags |= SCREEN;
    }
    if (!frame.events.empty()) {
        flags |= EVENTS;
    }
    const std::optional<uint64_t> microseconds = (flags & DELTA) ? InMicroseconds(frame.delta) : std::nullopt;
    if (microseconds) {
        flags |= MICROSECONDS;
    }
    out.push_back(static_cast<char>(flags));
    if (microseconds) {
        PutNumber(out, *microseconds);
    } else if (flags & DELTA) {
        PutFloat(out, frame.delta);
    }
    if (flags & SCREEN) {
        PutNumber(out, ZigZag(frame.screen.x));
        PutNumber(out, ZigZag(frame.screen.y));
    }
    if (flags & EVENTS) {
        PutNumber(out, frame.events.size());
        for (const InputEvent& event : frame.events) {
            EncodeEvent(event, out);
        }
    }
}

bool ReplayCodec::DecodeFrames(std::string_view bytes, std::vector<ReplayFrame>& frames, size_t& budget) {
    // Vectors grow by doubling, so each frame and event is counted twice
    // over: the budget holds whatever their capacity comes to.
    auto spend = [&budget](size_t cost) {
        if (cost > budget) {
            budget = 0;
            return false;
        }
        budget -= cost;
        return true;
    };
    ByteReader in(bytes);
    bool first = true;
    while (in.Ok() && !in.AtEnd()) {
        if (!spend(2 * sizeof(ReplayFrame))) {
            return false;
        }
        const uint8_t flags = in.Byte();
        if (flags > (DELTA | SCREEN | EVENTS | MICROSECONDS) ||
            ((flags & MICROSECONDS) && !(flags & DELTA)) ||
            (first && (flags & (DELTA | SCREEN)) != (DELTA | SCREEN))) {
            return false;
        }
        ReplayFrame frame;
        if (!first) {
            frame.delta = frames.back().delta;
            frame.screen = frames.back().screen;
        }
        if (flags & MICROSECONDS) {
            frame.delta = FromMicroseconds(in.Number());
        } else if (flags & DELTA) {
            frame.delta = in.Float();
        }
        if (!(frame.delta >= 0.0f && frame.delta <= Time::MAX_FRAME_DELTA)) {
            return false;
        }
        if (flags & SCREEN) {
            const int64_t width = UnZigZag(in.Number());
            const int64_t height = UnZigZag(in.Number());
            if (width < INT_MIN || width > INT_MAX || height < INT_MIN || height > INT_MAX) {
                return false;
            }
            frame.screen = {static_cast<int>(width), static_cast<int>(height)};
        }
        if (flags & EVENTS) {
            // A kind byte and a value byte at the least.
            const size_t count = in.Count(2);
            if (count == 0) {
                return false;
            }
            for (size_t i = 0; i < count && in.Ok(); ++i) {
                std::optional<InputEvent> event = DecodeEvent(in);
                const auto* text = event ? std::get_if<TextEvent>(&*event) : nullptr;
                if (!event || !spend(2 * sizeof(InputEvent) + (text ? text->utf8.capacity() : 0))) {
                    return false;
                }
                frame.events.push_back(std::move(*event));
            }
        }
        if (!in.Ok()) {
            return false;
        }
        frames.push_back(std::move(frame));
        first = false;
    }
    return in.Ok();
}

std::string ReplayCodec::EncodeBlock(char kind, std::string_view raw) {
    const std::string stored = Deflate(raw);
    std::string block(1, kind);
    PutU32(block, static_cast<uint32_t>(stored.size()));
    // The check is computed over the five bytes of kind and size before it is appended itself. The
    // later one covers the compressed bytes, so a reader can test a block without inflating it.
    PutU32(block, Crc32(0, block));
    block += stored;
    PutU32(block, Crc32(0, stored));
    return block;
}

std::string ReplayCodec::Deflate(std::string_view bytes) {
    // Tables sized to the block: a block of two seconds of frames is a few
    // hundred bytes, and setting up zlib's default tables for 32 KB took
    // five times as long as compressing it.
    int windowBits = 9;
    // Stops at the first power of two, from 512 to 32768, that is not below the input size: 600
    // bytes give 10 bits and a memory level of 4.
    while (windowBits < 15 && (size_t{1} << windowBits) < bytes.size()) {
        ++windowBits;
    }
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, std::min(windowBits - 6, 8),
                 Z_DEFAULT_STRATEGY);
    // deflateBound is the most the stream can take, so one call with Z_FINISH can end it;
    // total_out then trims the spare room.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<std::string> ReplayCodec::Inflate(std::string_view bytes, size_t maxBytes) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    int code = Z_OK;
    char buffer[16384];
    while (code == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        code = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
        if (out.size() > maxBytes) {
            code = Z_DATA_ERROR;
        }
    }
    const bool whole = code == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole ? std::optional<std::string>(std::move(out)) : std::nullopt;
}

// `crc` is the value so far, 0 to begin with, so bytes can be checked in pieces, as ReplayWriter
// does with crc_.
uint32_t ReplayCodec::Crc32(uint32_t crc, std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

} // namespace engine

/*
 * Maps linear progress to eased progress through one switch of closed formulas, and translates
 * between eases and their names through one table. Evaluate settles both ends first, so the
 * formulas and the helpers for bounces, powers and flashes work strictly between 0 and 1. Name
 * lookups compare folded text, so spelling variants meet in the same table row. Nothing here keeps
 * state between calls.
 */
#include "engine/tween/Easing.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

struct NamedEase {
    Ease ease;
    std::string_view name;
};

// Serves both directions, so a new ease needs a row here as well as a case in Evaluate. The size
// must match the rows: a larger one would leave blank rows, whose empty name matches input without
// letters or digits.
constexpr std::array<NamedEase, 35> NAMES{{
    {Ease::LINEAR, "linear"},
    {Ease::IN_SINE, "in-sine"},
    {Ease::OUT_SINE, "out-sine"},
    {Ease::IN_OUT_SINE, "in-out-sine"},
    {Ease::IN_QUAD, "in-quad"},
    {Ease::OUT_QUAD, "out-quad"},
    {Ease::IN_OUT_QUAD, "in-out-quad"},
    {Ease::IN_CUBIC, "in-cubic"},
    {Ease::OUT_CUBIC, "out-cubic"},
    {Ease::IN_OUT_CUBIC, "in-out-cubic"},
    {Ease::IN_QUART, "in-quart"},
    {Ease::OUT_QUART, "out-quart"},
    {Ease::IN_OUT_QUART, "in-out-quart"},
    {Ease::IN_QUINT, "in-quint"},
    {Ease::OUT_QUINT, "out-quint"},
    {Ease::IN_OUT_QUINT, "in-out-quint"},
    {Ease::IN_EXPO, "in-expo"},
    {Ease::OUT_EXPO, "out-expo"},
    {Ease::IN_OUT_EXPO, "in-out-expo"},
    {Ease::IN_CIRC, "in-circ"},
    {Ease::OUT_CIRC, "out-circ"},
    {Ease::IN_OUT_CIRC, "in-out-circ"},
    {Ease::IN_BACK, "in-back"},
    {Ease::OUT_BACK, "out-back"},
    {Ease::IN_OUT_BACK, "in-out-back"},
    {Ease::IN_ELASTIC, "in-elastic"},
    {Ease::OUT_ELASTIC, "out-elastic"},
    {Ease::IN_OUT_ELASTIC, "in-out-elastic"},
    {Ease::IN_BOUNCE, "in-bounce"},
    {Ease::OUT_BOUNCE, "out-bounce"},
    {Ease::IN_OUT_BOUNCE, "in-out-bounce"},
    {Ease::FLASH, "flash"},
    {Ease::IN_FLASH, "in-flash"},
    {Ease::OUT_FLASH, "out-flash"},
    {Ease::IN_OUT_FLASH, "in-out-flash"},
}};

// Letters and digits only, lower case: separators and case do not matter in names.
std::string Folded(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        // The cast matters because the character functions are undefined for negative values,
        // which a plain char can hold.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return out;
}

// Four parabolas that meet at 1, with low points 0, 0.75, 0.9375 and 0.984375. Since n is d
// squared, the first reaches 1 exactly at t = 1 / d. For t = 0.5 the second applies: the offset is
// about -0.045 and the result 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOutPower(float t, float power) {
    // The factor makes the first half reach 0.5 at the middle, and the second half is its point
    // reflection. With power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) * 0.5f;
}

// Strokes alternate direction; an odd count makes the last one arrive at 1.
float Flash(Ease ease, float t, int flashes) {
    // A negative count acts as zero, which leaves a single stroke from 0 to 1.
    const int strokes = 2 * std::max(flashes, 0) + 1;
    const float s = t * static_cast<float>(strokes);
    // A t just below 1 can round up to the stroke count; the cap keeps it in the last stroke, with
    // local at 1.
    const int stroke = std::min(static_cast<int>(s), strokes - 1);
    const float local = s - static_cast<float>(stroke);
    float shaped = local;
    switch (ease) {
    case Ease::IN_FLASH:
        shaped = local * local;
        break;
    case Ease::OUT_FLASH:
        shaped = 1.0f - (1.0f - local) * (1.0f - local);
        break;
    case Ease::IN_OUT_FLASH:
        shaped = InOutPower(local, 2.0f);
        break;
    default:
        break;
    }
    // Odd strokes run back from 1 to 0. With one flash, t = 0.4 gives s = 1.2, so stroke 1 at
    // local 0.2: linear returns 0.8, IN_FLASH 0.96.
    return stroke % 2 == 0 ? shaped : 1.0f - shaped;
}

} // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, int flashes) {
    // Pinning both ends keeps every ease exact there whatever its formula rounds to.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const float s = overshoot;
    switch (ease) {
    case Ease::LINEAR:
        return t;
    case Ease::IN_SINE:
        return 1.0f - std::cos(t * PI * 0.5f);
    case Ease::OUT_SINE:
        return std::sin(t * PI * 0.5f);
    case Ease::IN_OUT_SINE:
        return -(std::cos(PI * t) - 1.0f) * 0.5f;
    case Ease::IN_QUAD:
        return t * t;
    case Ease::OUT_QUAD:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::IN_OUT_QUAD:
        return InOutPower(t, 2.0f);
    case Ease::IN_CUBIC:
        return t * t * t;
    case Ease::OUT_CUBIC:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::IN_OUT_CUBIC:
        return InOutPower(t, 3.0f);
    case Ease::IN_QUART:
        return std::pow(t, 4.0f);
    case Ease::OUT_QUART:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::IN_OUT_QUART:
        return InOutPower(t, 4.0f);
    case Ease::IN_QUINT:
        return std::pow(t, 5.0f);
    case Ease::OUT_QUINT:
        return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::IN_OUT_QUINT:
        return InOutPower(t, 5.0f);
    case Ease::IN_EXPO:
        // This tends to 2^-10, about 0.001, near t = 0, not to 0; the pinned start covers that
        // small jump. OUT_EXPO has the same gap at its end.
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OUT_EXPO:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::IN_OUT_EXPO:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::IN_CIRC:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OUT_CIRC:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::IN_OUT_CIRC:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
    case Ease::IN_BACK:
        // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088. An
        // overshoot of 0 leaves a plain cubic.
        return (s + 1.0f) * t * t * t - s * t * t;
    case Ease::OUT_BACK: {
        // Shifted to run from -1 to 0, this is IN_BACK reflected, so it swings above 1 by the same
        // amount.
        const float u = t - 1.0f;
        return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::IN_OUT_BACK: {
        // The classic scaling keeps the in-out overshoot about as large as the one-sided one.
        const float s2 = s * 1.525f;
        return t < 0.5f
                   ? (std::pow(2.0f * t, 2.0f) * ((s2 + 1.0f) * 2.0f * t - s2)) * 0.5f
                   : (std::pow(2.0f * t - 2.0f, 2.0f) * ((s2 + 1.0f) * (2.0f * t - 2.0f) + s2) + 2.0f) * 0.5f;
    }
    case Ease::IN_ELASTIC:
        // The phase puts the sine at -1 when t = 1, so the formula arrives at 1. One swing takes
        // 0.3 of the progress.
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * PI / 3.0f));
    case Ease::OUT_ELASTIC:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
    case Ease::IN_OUT_ELASTIC: {
        // A swing here takes 0.225 of the progress. At t = 0.5 the sine is -1 in both branches, so
        // both give 0.5 and the halves join without a jump.
        const float c = 2.0f * PI / 4.5f;
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                   : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f + 1.0f;
    }
    case Ease::IN_BOUNCE:
        // The bounce-out played backwards and upside down, so the small bounces come first.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OUT_BOUNCE:
        return OutBounce(t);
    case Ease::IN_OUT_BOUNCE:
        // Each half is a bounce at half size and double speed; they meet at 0.5.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    case Ease::FLASH:
    case Ease::IN_FLASH:
    case Ease::OUT_FLASH:
    case Ease::IN_OUT_FLASH:
        return Flash(ease, t, flashes);
    }
    // Reached only by a value that is none of the enumerators, which then behaves as linear.
    return t;
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    const std::string folded = Folded(name);
    for (const NamedEase& entry : NAMES) {
        // Table names are folded too, since their dashes would never match the folded input. This
        // builds a string per row visited, up to 35 for an unknown name.
        if (Folded(entry.name) == folded) {
            return entry.ease;
        }
    }
    return std::nullopt;
}

Ease Easing::FromName(std::string_view name, Ease fallback) {
    if (std::optional<Ease> ease = FromName(name)) {
        return *ease;
    }
    // Logs on each failed call, so repeated lookups of the same bad name repeat the line.
    Log::Write("Tweens: unknown easing \"" + std::string(name) + "\", using " + std::string(Name(fallback)));
    return fallback;
}

std::string_view Easing::Name(Ease ease) {
    for (const NamedEase& entry : NAMES) {
        if (entry.ease == ease) {
            return entry.name;
        }
    }
    // A value without a row is named after the shape Evaluate gives it.
    return "linear";
}

} // namespace engine

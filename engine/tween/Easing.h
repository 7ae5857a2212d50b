#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shape of a tween's progress over time.
enum class Ease {
    LINEAR,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_QUART,
    OUT_QUART,
    IN_OUT_QUART,
    IN_QUINT,
    OUT_QUINT,
    IN_OUT_QUINT,
    IN_EXPO,
    OUT_EXPO,
    IN_OUT_EXPO,
    IN_CIRC,
    OUT_CIRC,
    IN_OUT_CIRC,
    IN_BACK,
    OUT_BACK,
    IN_OUT_BACK,
    IN_ELASTIC,
    OUT_ELASTIC,
    IN_OUT_ELASTIC,
    IN_BOUNCE,
    OUT_BOUNCE,
    IN_OUT_BOUNCE,
    // Flashes: the value runs start -> end -> start ... and settles on end,
    // in 2 * flashes + 1 equal strokes, each shaped linear, in, out or in-out (quadratic).
    FLASH,
    IN_FLASH,
    OUT_FLASH,
    IN_OUT_FLASH,
};

// The easing equations. Every ease maps 0 to exactly 0 and 1 to exactly 1, so
// a tween lands exactly on its end value; BACK and ELASTIC leave [0, 1] in between.
class Easing {
public:
    // How far BACK eases swing past their ends (about 10% with this value).
    static constexpr float DEFAULT_OVERSHOOT = 1.70158f;
    // How many times FLASH eases return to the start before settling.
    static constexpr int DEFAULT_FLASHES = 1;

    // Progress in [0, 1] (clamped) to eased progress. `overshoot` is read by
    // the BACK eases, `flashes` (>= 0) by the FLASH eases.
    static float Evaluate(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT,
                          int flashes = DEFAULT_FLASHES);

    // Looks an ease up by name, ignoring case and separators: "out-back",
    // "in_out_flash", "OutBack" and "OUT_BACK" all work. Empty when unknown.
    static std::optional<Ease> FromName(std::string_view name);
    // As above, but an unknown name (a data error) logs one line and gives `fallback`.
    static Ease FromName(std::string_view name, Ease fallback);
    // The canonical lower-case dashed name ("in-out-flash").
    static std::string_view Name(Ease ease);
};

} // namespace engine

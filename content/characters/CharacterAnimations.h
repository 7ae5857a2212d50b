#pragma once

#include "engine/animation/AnimatorController.h"

#include <array>
#include <memory>
#include <string_view>

namespace content {

// The state machine every fighter plays: one state per trigger, named like
// the trigger, reachable from any state. IDLE is the default; the one-shot
// moves (draw, throw, dodge, falls) return to it when they end, the rest
// loop (or, for JUMP, hold the landing) until the next trigger.
struct CharacterAnimations {
    static constexpr std::array<std::string_view, 19> TRIGGERS{
        "IDLE",      "DRAW",           "AIMING",       "THROWING", "DODGE",  "RUN",    "JUMP",
        "QUEST_WIN", "FALL_BACKWARDS", "FALL_FORWARD", "DANCE1",   "DANCE2", "DANCE3", "DANCE4",
        "DANCE5",    "DANCE6",         "DANCE7",       "DANCE8",   "DANCE9",
    };

    // Built on first use and shared by every character.
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

} // namespace content

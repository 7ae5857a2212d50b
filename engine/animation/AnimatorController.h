#pragma once

#include "engine/animation/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A state of the machine: a clip played at a speed.
struct AnimatorState {
    std::string name = {};
    std::shared_ptr<const AnimationClip> clip = nullptr; // null: holds the rest pose
    float speed = 1.0f;                                  // clip seconds per second, >= 0
    std::optional<bool> loop = std::nullopt;             // unset: the clip's own flag
};

// Setting `trigger` while in `from` (empty: any state) cross-fades to `to`.
// A transition from the named state wins over an any-state one.
struct TriggerTransition {
    std::string trigger = {};
    std::string to = {};
    std::string from = {};
    float fade = 0.15f; // seconds of cross-fade; 0 cuts
    // When `to` is already the current state: restart it (true) or ignore the trigger.
    bool restart = false;
};

// Leaves `from` once its normalised time reaches `exitTime` (1: the end of the
// clip; a one-shot state never passes 1). Fires once per visit of `from`.
struct ExitTransition {
    std::string from = {};
    std::string to = {};
    float exitTime = 1.0f;
    float fade = 0.15f; // seconds
};

// The shared definition of a character's state machine: states, triggers and
// exit-time transitions, plus the bone layout that the clips of all states
// cover. Build it completely (states before the transitions that name them),
// then hand it to any number of Animators as std::shared_ptr<const ...>;
// animators cache its layout when they bind.
class AnimatorController {
public:
    // A transition with its states resolved to indices.
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        float fade = 0.0f;
        float exitTime = 1.0f;
        bool restart = false;
        std::string trigger; // empty for exit transitions
    };

    // Returns the state's index. The first state added is the default.
    int AddState(AnimatorState state);
    void SetDefaultState(std::string_view name);
    void AddTransition(const TriggerTransition& transition);
    void AddExitTransition(const ExitTransition& transition);

    int StateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& State(int index) const { return states_[index].definition; }
    // Index of the state, or -1.
    int FindState(std::string_view name) const;
    // -1 while there are no states.
    int DefaultState() const { return defaultState_; }
    bool StateLoops(int index) const;

    // The transition `trigger` starts from state `from`, or null when it starts none.
    const Transition* FindTriggerTransition(int from, std::string_view trigger) const;
    // Exit transitions of a state, earliest exit time first.
    std::span<const Transition> ExitTransitions(int state) const { return states_[state].exits; }

    // Every bone path any state's clip animates; animators bind one bone per path (slot).
    const std::vector<std::string>& BonePaths() const { return bonePaths_; }
    // BonePose channel bits animated on the slot by any clip.
    uint8_t SlotChannels(int slot) const { return slotChannels_[slot]; }
    // Slot of each track of the state's clip, in track order.
    std::span<const int> TrackSlots(int state) const { return states_[state].trackSlots; }

private:
    struct StateData {
        AnimatorState definition;
        std::vector<int> trackSlots;
        std::vector<Transition> exits;
    };
    int RequireState(std::string_view name) const;

    std::vector<StateData> states_;
    std::vector<Transition> triggers_;
    std::vector<std::string> bonePaths_;
    std::vector<uint8_t> slotChannels_;
    int defaultState_ = -1;
};

} // namespace engine

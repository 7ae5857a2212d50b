/*
 * Builds the tables an animator reads at run time: states, transitions resolved to state indices,
 * and one bone path list shared by the clips of all states. AddState merges a clip's tracks into
 * that list, so a path used by several clips keeps one slot. RequireState turns names into indices
 * as each transition is added, which is why the states have to exist first. States and slots are
 * only ever appended, so an index once handed out stays valid.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace engine {

int AnimatorController::AddState(AnimatorState state) {
    FRUTTY_ASSERT(!state.name.empty(), "name the state: triggers and Play refer to states by name");
    FRUTTY_ASSERT(FindState(state.name) < 0, "state names must be unique within a controller");
    FRUTTY_ASSERT(state.speed >= 0.0f, "play a state at a speed >= 0");
    StateData data;
    if (state.clip) {
        for (int t = 0; t < state.clip->TrackCount(); ++t) {
            const BoneTrack& track = state.clip->Track(t);
            auto found = std::find(bonePaths_.begin(), bonePaths_.end(), track.Path());
            // Computed before push_back, which may invalidate `found`. For a new path the distance
            // equals the old size: with 3 known paths it is 3, the index push_back then fills.
            int slot = static_cast<int>(found - bonePaths_.begin());
            if (found == bonePaths_.end()) {
                bonePaths_.push_back(track.Path());
                slotChannels_.push_back(0);
            }
            // A union over all clips: one that rotates the bone (1) and another that moves it (2)
            // leave 3.
            slotChannels_[slot] |= track.Channels();
            data.trackSlots.push_back(slot);
        }
    }
    // Moved only now, because the loop above still reads the clip through `state`.
    data.definition = std::move(state);
    states_.push_back(std::move(data));
    if (defaultState_ < 0) {
        defaultState_ = 0;
    }
    return StateCount() - 1;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    defaultState_ = RequireState(name);
}

void AnimatorController::AddTransition(const TriggerTransition& transition) {
    FRUTTY_ASSERT(!transition.trigger.empty(), "name the trigger of the transition");
    Transition resolved;
    resolved.from = transition.from.empty() ? -1 : RequireState(transition.from);
    resolved.to = RequireState(transition.to);
    resolved.fade = std::max(0.0f, transition.fade);
    resolved.restart = transition.restart;
    resolved.trigger = transition.trigger;
    triggers_.push_back(std::move(resolved));
}

void AnimatorController::AddExitTransition(const ExitTransition& transition) {
    Transition resolved;
    resolved.from = RequireState(transition.from);
    resolved.to = RequireState(transition.to);
    resolved.fade = std::max(0.0f, transition.fade);
    resolved.exitTime = std::max(0.0f, transition.exitTime);
    auto& exits = states_[resolved.from].exits;
    // Keeps the list sorted by exit time; upper_bound puts an equal time after the existing ones,
    // so ties stay in order of addition.
    auto at = std::upper_bound(exits.begin(), exits.end(), resolved.exitTime,
                               [](float time, const Transition& t) { return time < t.exitTime; });
    exits.insert(at, std::move(resolved));
}

int AnimatorController::FindState(std::string_view name) const {
    for (int i = 0; i < StateCount(); ++i) {
        if (states_[i].definition.name == name) {
            return i;
        }
    }
    return -1;
}

bool AnimatorController::StateLoops(int index) const {
    const AnimatorState& state = states_[index].definition;
    return state.loop.value_or(state.clip && state.clip->Loop());
}

const AnimatorController::Transition*
AnimatorController::FindTriggerTransition(int from, std::string_view trigger) const {
    const Transition* fromAny = nullptr;
    for (const Transition& t : triggers_) {
        if (t.trigger != trigger) {
            continue;
        }
        if (t.from == from) {
            return &t;
        }
        // Only remembered, not returned, since a later entry may still name `from` exactly. Among
        // several any-state matches the first one added wins.
        if (t.from < 0 && !fromAny) {
            fromAny = &t;
        }
    }
    return fromAny;
}

int AnimatorController::RequireState(std::string_view name) const {
    int index = FindState(name);
    FRUTTY_ASSERT(index >= 0, "add a state before the transitions and defaults that name it");
    return index;
}

} // namespace engine

/*
 * Runs a state machine over animation clips and writes the blended result to bone transforms. Each
 * Advance binds the bones if needed, lets Step move time, take exits and fire events, and then has
 * Evaluate sample and write the pose. Triggers, Play and exits all go through StartTransition,
 * which swaps the current playback and sets up the fade. Positions are normalised to the clip
 * length, and the pose buffers share one index per controller slot. A transition counter lets Step
 * and FireEvents notice that a callback changed the state.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Whether playback going from `start` (exclusive) to `reached` passes `at` once.
bool Reaches(double start, double reached, double at) {
    // Excluding the start and including the end makes adjoining steps hit a time once: for 0.5,
    // the step 0.2 to 0.5 passes it and 0.5 to 0.8 does not.
    return start + Animator::TIME_EPSILON < at && reached + Animator::TIME_EPSILON >= at;
}

// Whether looping playback passes `at` plus some whole number of loops.
bool ReachesInLoop(double start, double reached, double at) {
    // Counts how many times `at` has been passed by each end. From 0.9 to 1.3 with `at` 0.25 the
    // floors are 0 and 1, so it was passed. A step spanning several loops still gives a single
    // true.
    return std::floor(reached - at + Animator::TIME_EPSILON) >
           std::floor(start - at + Animator::TIME_EPSILON);
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    current_ = Playback{controller_ ? controller_->DefaultState() : -1, 0.0, true};
    fading_ = false;
    bound_ = false;
    ++transitionCount_;
    // State indices belong to one controller, so each event's name is looked up again in the new
    // one.
    for (StateEvent& event : events_) {
        ResolveEvent(event);
    }
}

bool Animator::SetTrigger(std::string_view trigger) {
    if (!controller_ || current_.state < 0) {
        return false;
    }
    const AnimatorController::Transition* transition =
        controller_->FindTriggerTransition(current_.state, trigger);
    // A transition into the state already playing is refused unless it is marked to restart.
    // During a fade, the current state is the one being faded into.
    if (!transition || (transition->to == current_.state && !transition->restart)) {
        return false;
    }
    StartTransition(transition->to, transition->fade);
    return true;
}

void Animator::Play(std::string_view state, float fade) {
    int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Log::Write("animation: '" + Object().Name() + "' has no state '" + std::string(state) + "' to play");
        return;
    }
    // Unlike SetTrigger, this has no same-state check, so playing the current state restarts it.
    StartTransition(index, fade);
}

const std::string& Animator::CurrentStateName() const {
    // The function returns a reference, so the empty name needs static storage.
    static const std::string none;
    return controller_ && current_.state >= 0 ? controller_->State(current_.state).name : none;
}

void Animator::AddStateEvent(std::string_view state, float normalizedTime, std::function<void()> callback,
                             Lifetime lifetime) {
    FRUTTY_ASSERT(!dispatching_, "add state events outside state event callbacks");
    FRUTTY_ASSERT(callback != nullptr, "give the state event a callback");
    events_.push_back(StateEvent{std::string(state), -1, std::max(0.0f, normalizedTime), std::move(callback),
                                 std::move(lifetime)});
    ResolveEvent(events_.back());
}

void Animator::ResolveEvent(StateEvent& event) {
    // An index of -1 matches no playing state. Without a controller the event waits quietly until
    // SetController resolves it.
    event.state = controller_ ? controller_->FindState(event.stateName) : -1;
    if (controller_ && event.state < 0) {
        Log::Write("animation: '" + Object().Name() + "' has no state '" + event.stateName +
                   "' for an event; it never fires");
    }
}

void Animator::OnUpdate() {
    Advance(Engine::Exists() ? Engine::Current().time.DeltaTime() : 0.0f);
}

void Animator::Advance(float seconds) {
    FRUTTY_ASSERT(!dispatching_, "do not advance an animator from its own state events");
    if (!controller_ || current_.state < 0 || !ActiveAndEnabled()) {
        return;
    }
    if (!bound_) {
        Bind();
    }
    // Both factors are clamped at zero, so time never runs backwards here.
    Step(std::max(0.0f, seconds) * std::max(0.0f, speed));
    Evaluate();
    // Dead events are removed after Step, because erasing them inside FireEvents would disturb the
    // vector it is looping over.
    if (eventsDied_) {
        std::erase_if(events_, [](const StateEvent& event) { return !event.lifetime.Alive(); });
        eventsDied_ = false;
    }
}

Transform* Animator::Resolve(std::string_view path) const {
    Transform* at = &GetTransform();
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // Empty parts are skipped, so "Hips//Spine" equals "Hips/Spine", and an empty path gives
        // the animator's own transform.
        if (!name.empty()) {
            at = at->Find(name);
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

void Animator::Bind() {
    // Slots and channel masks were laid out when each state was added. A track or channel added to
    // a clip later would have no slot or mask here, so the layout is checked before it is used.
    for (int s = 0; s < controller_->StateCount(); ++s) {
        const auto& clip = controller_->State(s).clip;
        auto slots = controller_->TrackSlots(s);
        bool laidOut = !clip || static_cast<int>(slots.size()) == clip->TrackCount();
        for (size_t t = 0; laidOut && t < slots.size(); ++t) {
            laidOut =
                (clip->Track(static_cast<int>(t)).Channels() & ~controller_->SlotChannels(slots[t])) == 0;
        }
        FRUTTY_ASSERT(laidOut, "finish a clip before adding its state to the controller");
    }

    const auto& paths = controller_->BonePaths();
    std::vector<Ref<SceneObject>> previousBones = std::move(bones_);
    std::vector<BonePose> previousRest = std::move(restPose_);
    bones_.assign(paths.size(), Ref<SceneObject>());
    restPose_.assign(paths.size(), BonePose{});
    std::string missing;
    for (size_t i = 0; i < paths.size(); ++i) {
        Transform* bone = Resolve(paths[i]);
        if (!bone) {
            missing += (missing.empty() ? "'" : ", '") + paths[i] + "'";
            continue;
        }
        bones_[i] = &bone->Object();
        restPose_[i] = BonePose{bone->GetLocalRotation(), bone->GetLocalPosition(), bone->GetLocalScale()};
        // Its placement now is an animated one; the rest pose is the one seen first.
        for (size_t p = 0; p < previousBones.size(); ++p) {
            if (previousBones[p].Get() == &bone->Object()) {
                restPose_[i] = previousRest[p];
            }
        }
    }
    // Sizes every pose buffer to the slot count, so later frames copy in place without allocating.
    fromPose_ = restPose_;
    toPose_ = restPose_;
    shownPose_ = restPose_;
    snapshotPose_ = restPose_;
    bound_ = true;
    if (!missing.empty()) {
        Log::Write("animation: '" + Object().Name() + "' has no bone " + missing + "; skipping its tracks");
    }
}

double Animator::Forward(int state, double normalized, float seconds) const {
    const AnimatorState& definition = controller_->State(state);
    bool loops = controller_->StateLoops(state);
    float length = definition.clip ? definition.clip->Duration() : 0.0f;
    if (length <= 0.0f) {
        // A clip without length cannot be divided by: a one-shot counts as finished at once, while
        // a looping state stays where it is.
        return loops ? normalized : 1.0;
    }
    // Half a second at speed 2 in a 4-second clip adds 0.25.
    return normalized + static_cast<double>(seconds) * definition.speed / length;
}

double Animator::Held(int state, double normalized) const {
    if (controller_->StateLoops(state)) {
        return normalized;
    }
    // Snaps values within the tolerance to exactly 1, so 0.9999995 counts as the end.
    return normalized >= 1.0 - TIME_EPSILON ? 1.0 : normalized;
}

// The reverse of Forward: turns normalised progress past an exit back into seconds. A state
// without length consumes nothing and passes on all the time; a stopped state passes on none.
float Animator::SecondsFor(int state, double normalizedSpan, float available) const {
    const AnimatorState& definition = controller_->State(state);
    float length = definition.clip ? definition.clip->Duration() : 0.0f;
    if (length <= 0.0f) {
        return available;
    }
    if (definition.speed <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(normalizedSpan * length / definition.speed), 0.0f, available);
}

void Animator::Step(float seconds) {
    if (fading_) {
        fadeElapsed_ += seconds;
        // The state being left keeps playing under the fade, without firing events. A frozen
        // snapshot has no time to move.
        if (!fromSnapshot_) {
            from_.normalized = Held(from_.state, Forward(from_.state, from_.normalized, seconds));
        }
        fading_ = fadeElapsed_ < fadeDuration_;
    }
    float left = seconds;
    // The limit ends cycles of zero-length states, which would otherwise pass the same time around
    // forever.
    for (int hop = 0; hop < MAX_HOPS; ++hop) {
        int state = current_.state;
        bool loops = controller_->StateLoops(state);
        // Moves a new state's start just below its position, so that an event or exit at exactly 0
        // lies inside the step.
        double start = current_.fresh ? current_.normalized - 2.0 * TIME_EPSILON : current_.normalized;
        double unheld = Forward(state, current_.normalized, left);
        double next = Held(state, unheld);
        const AnimatorController::Transition* exit = nullptr;
        double exitAt = next;
        for (const auto& candidate : controller_->ExitTransitions(state)) {
            // A one-shot never gets past 1, so a later exit time is treated as its end. In a
            // looping state the count runs on, and 2.5 means halfway through the third loop.
            double at = loops ? candidate.exitTime : std::min(candidate.exitTime, 1.0f);
            if (Reaches(start, next, at)) {
                exit = &candidate;
                exitAt = at;
                // The first match in the controller's order wins, even if a later candidate has an
                // earlier time.
                break;
            }
        }
        // Playback stops at the exit, so events beyond it do not fire. It is stored before the
        // callbacks because a transition they start copies this position as its fade source.
        current_.normalized = exitAt;
        current_.fresh = false;
        unsigned transitionsBefore = transitionCount_;
        FireEvents(state, start, exitAt);
        // A transition started by a callback takes precedence over the exit found above, and the
        // rest of this step's time is dropped.
        if (transitionCount_ != transitionsBefore || !exit) {
            return;
        }
        // The time past the exit belongs to the next state, so a chain of
        // clips keeps its rhythm whatever the frame rate.
        left = SecondsFor(state, unheld - exitAt, left);
        StartTransition(exit->to, exit->fade);
        if (fading_) {
            // The fade began at the exit, so the leftover time already counts towards it; a
            // shorter fade is over at once.
            fadeElapsed_ = left;
            fading_ = fadeElapsed_ < fadeDuration_;
        }
    }
}

void Animator::FireEvents(int state, double start, double reached) {
    if (events_.empty()) {
        return;
    }
    bool loops = controller_->StateLoops(state);
    unsigned transitionsBefore = transitionCount_;
    // Callbacks cannot add events (asserted), so the vector holds still under the loop.
    for (StateEvent& event : events_) {
        if (event.state != state) {
            continue;
        }
        if (!event.lifetime.Alive()) {
            eventsDied_ = true;
            continue;
        }
        bool passed = loops ? ReachesInLoop(start, reached, event.time)
                            : Reaches(start, reached, std::min(event.time, 1.0f));
        if (!passed) {
            continue;
        }
        dispatching_ = true;
        event.callback();
        dispatching_ = false;
        // The remaining events belong to a state that is no longer current.
        if (transitionCount_ != transitionsBefore) {
            return;
        }
    }
}

void Animator::StartTransition(int to, float fade) {
    ++transitionCount_;
    // A fade needs a bound pose to blend from; before binding, the change is a plain cut. The
    // positive fade also keeps Evaluate's division valid.
    if (fade > 0.0f && bound_) {
        if (fading_) {
            // Interrupting a fade freezes the blend last shown and fades from that, which avoids a
            // jump and the need to track three states.
            std::copy(shownPose_.begin(), shownPose_.end(), snapshotPose_.begin());
            fromSnapshot_ = true;
        } else {
            from_ = current_;
            fromSnapshot_ = false;
        }
        fading_ = true;
        fadeDuration_ = fade;
        fadeElapsed_ = 0.0f;
    } else {
        fading_ = false;
    }
    current_ = Playback{to, 0.0, true};
}

void Animator::SamplePose(const Playback& playback, std::vector<BonePose>& out) const {
    // Starting from the rest pose stops channels this clip leaves alone from keeping another
    // state's values.
    std::copy(restPose_.begin(), restPose_.end(), out.begin());
    const AnimatorState& state = controller_->State(playback.state);
    if (!state.clip) {
        return;
    }
    float length = state.clip->Duration();
    // A looping position of 1.25 in a 2-second clip samples at 0.5 seconds. A one-shot keeps 1.0,
    // so its last key is shown instead of wrapping to the first.
    double progress = controller_->StateLoops(playback.state)
                          ? playback.normalized - std::floor(playback.normalized)
                          : std::min(playback.normalized, 1.0);
    float time = static_cast<float>(progress * length);
    auto slots = controller_->TrackSlots(playback.state);
    for (size_t t = 0; t < slots.size(); ++t) {
        // Tracks are numbered per clip but poses per controller slot, so the slot table translates
        // between them.
        state.clip->Track(static_cast<int>(t)).Sample(time, out[slots[t]]);
    }
}

void Animator::Evaluate() {
    if (!fading_) {
        SamplePose(current_, shownPose_);
    } else {
        SamplePose(current_, toPose_);
        if (!fromSnapshot_) {
            SamplePose(from_, fromPose_);
        }
        const std::vector<BonePose>& from = fromSnapshot_ ? snapshotPose_ : fromPose_;
        // While fading, elapsed is below duration, so the weight stays under 1: 0.1 of 0.4 seconds
        // gives 0.25. The step that completes the fade takes the branch above and shows the target
        // alone.
        float weight = fadeElapsed_ / fadeDuration_;
        for (size_t i = 0; i < shownPose_.size(); ++i) {
            shownPose_[i].rotation = glm::slerp(from[i].rotation, toPose_[i].rotation, weight);
            shownPose_[i].position = glm::mix(from[i].position, toPose_[i].position, weight);
            shownPose_[i].scale = glm::mix(from[i].scale, toPose_[i].scale, weight);
        }
    }
    for (size_t i = 0; i < bones_.size(); ++i) {
        SceneObject* bone = bones_[i].Get();
        if (!bone) {
            continue;
        }
        // The mask belongs to the slot, not to the current clip, so a masked channel this state
        // does not animate is written back to rest, and unmasked ones stay free for other code.
        uint8_t channels = controller_->SlotChannels(static_cast<int>(i));
        Transform& transform = bone->GetTransform();
        if (channels & BonePose::ROTATION) {
            transform.SetLocalRotation(shownPose_[i].rotation);
        }
        if (channels & BonePose::POSITION) {
            transform.SetLocalPosition(shownPose_[i].position);
        }
        if (channels & BonePose::SCALE) {
            transform.SetLocalScale(shownPose_[i].scale);
        }
    }
}

} // namespace engine

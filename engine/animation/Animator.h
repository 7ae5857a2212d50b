#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/BonePose.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

// Plays an AnimatorController on the bones below its object by writing their
// local transforms. Put it on a character's root; the clips' bone paths are
// relative to that object.
//
// Time: OnUpdate advances by the running Engine's scaled frame time, so a time
// scale of 0 freezes every character. Without an Engine (unit tests) OnUpdate
// advances by 0 and the caller drives Advance(seconds).
//
// Triggers act at once and never wait: SetTrigger looks for a transition on
// that trigger from the current state (its own first, then an any-state one);
// if there is one it starts now and the trigger is used up, otherwise the
// trigger is dropped. So an unknown trigger, or one the current state does
// not answer, does nothing now and nothing later.
//
// Bones are looked up by path on the first Advance and cached (Rebind redoes
// it); their placement at that moment is the rest pose, which a state shows
// on the channels its clip does not animate. A missing bone is logged once
// and its tracks are skipped. Channels that no clip animates are never written.
// A disabled animator (or one on an inactive object) holds the last pose.
class Animator : public Component {
public:
    // Normalised times within this distance count as reached.
    static constexpr double TIME_EPSILON = 1e-6;
    // Transitions one Advance may chain through (zero-length states exit at once).
    static constexpr int MAX_HOPS = 8;

    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    // Multiplies every state's speed; 0 holds the pose, negative counts as 0.
    float speed = 1.0f;

    // Starts over in the controller's default state, without a fade.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // True when the trigger started a transition (see the class comment).
    bool SetTrigger(std::string_view trigger);
    // Kept for callers written against pending triggers: as no trigger is ever
    // pending here, there is nothing to clear.
    void ResetTrigger(std::string_view trigger) {}
    // Jumps to a state from its start, cross-fading over `fade` seconds; an
    // unknown state is logged and ignored.
    void Play(std::string_view state, float fade = 0.0f);

    // Empty without a controller. During a cross-fade: the state faded into.
    const std::string& CurrentStateName() const;
    // Progress through the current state's clip: 0 at its start, 1 at its end.
    // A one-shot state holds at 1; a looping one keeps counting (1.25 is a
    // quarter into the second loop).
    float NormalizedTime() const { return static_cast<float>(current_.normalized); }
    bool IsInTransition() const { return fading_; }

    // Calls `callback` whenever the state's playback passes `normalizedTime`
    // (each loop of a looping state), from inside Advance, before the pose is
    // written. Callbacks may set triggers or Play; when they change the state,
    // the old state's remaining events of that Advance are skipped. The event
    // lives as long as the animator and `lifetime` (unbound: the animator
    // only). An unknown state is logged and the event never fires.
    void AddStateEvent(std::string_view state, float normalizedTime, std::function<void()> callback,
                       Lifetime lifetime = {});

    // Moves the state machine on by `seconds` (times `speed`), runs exit-time
    // transitions and events, and writes the pose. Allocates nothing after
    // the first call.
    void Advance(float seconds);
    // Looks the bones up again on the next Advance (after the hierarchy changed).
    // Bones bound before keep their rest pose.
    void Rebind() { bound_ = false; }

protected:
    void OnUpdate() override;

private:
    struct Playback {
        int state = -1;
        double normalized = 0.0;
        bool fresh = true; // just entered: events and exits at its start time still fire
    };
    struct StateEvent {
        std::string stateName;
        int state = -1;
        float time = 0.0f;
        std::function<void()> callback;
        Lifetime lifetime;
    };

    void Bind();
    Transform* Resolve(std::string_view path) const;
    void Step(float seconds);
    // Normalised time after `seconds` of play, not yet held at a one-shot's end.
    double Forward(int state, double normalized, float seconds) const;
    double Held(int state, double normalized) const;
    float SecondsFor(int state, double normalizedSpan, float available) const;
    void FireEvents(int state, double start, double reached);
    void StartTransition(int to, float fade);
    void SamplePose(const Playback& playback, std::vector<BonePose>& out) const;
    void Evaluate();
    void ResolveEvent(StateEvent& event);

    std::shared_ptr<const AnimatorController> controller_;
    Playback current_;
    Playback from_;
    bool fromSnapshot_ = false; // fading from a frozen pose (a fade was interrupted)
    bool fading_ = false;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    unsigned transitionCount_ = 0; // tells event dispatch that a callback changed the state

    bool bound_ = false;
    std::vector<Ref<SceneObject>> bones_; // one per controller slot; empty when missing
    std::vector<BonePose> restPose_;
    std::vector<BonePose> fromPose_;
    std::vector<BonePose> toPose_;
    std::vector<BonePose> shownPose_;
    std::vector<BonePose> snapshotPose_;

    std::vector<StateEvent> events_;
    bool dispatching_ = false;
    bool eventsDied_ = false;
};

} // namespace engine

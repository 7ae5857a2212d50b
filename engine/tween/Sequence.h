#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

// A handle to a timeline of tweens and callbacks, played as one tween (its
// delay, loops, pause, kill and callbacks work as for any tween). Build it
// right after creating it, before the next Tweens::Update: a sequence is
// frozen once it starts. Tweens added to it must be fresh (not yet updated),
// must not loop forever, and are then driven only by the sequence; control the
// sequence, not them. Their own delays and loops count in their slot.
//
// Callbacks inside the timeline fire when the playhead passes them going
// forward (every pass with RESTART loops, the forward passes with YOYO).
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the same start as the tween added last (by Append, Join or Insert).
    Sequence& Join(Tween tween);
    // At `seconds` from the start of the sequence; may extend it.
    Sequence& Insert(float seconds, Tween tween);
    // Empty time after everything added so far.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    friend class Tweens;
    Sequence(uint32_t facility, uint32_t index, uint32_t generation) : Tween(facility, index, generation) {}

    void Add(double at, Tween tween);
    void AddCallback(double at, std::function<void()> callback);
};

} // namespace engine

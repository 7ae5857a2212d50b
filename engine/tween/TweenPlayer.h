#pragma once

#include "engine/tween/TweenRecord.h"

#include <functional>

namespace engine {

class TweenPool;

// Plays records: moves their clocks, writes their values and runs their
// callbacks. Every callback may kill anything (this record included), so each
// step checks after a callback whether its record is still the same live one
// and stops touching it otherwise.
class TweenPlayer {
public:
    explicit TweenPlayer(TweenPool& pool) : pool_(pool) {}

    // Moves a record forward to `position` seconds on its own clock (delay
    // included), running the callbacks of everything passed on the way.
    void Step(TweenRecord& record, double position);
    // Runs a record to the end of its last loop (of the current one when it
    // loops forever) and finishes it.
    void Complete(TweenRecord& record);
    // Kills and runs the kill callback.
    void Kill(TweenRecord& record);
    // Kills without any callback: for records whose link has died.
    void KillSilently(TweenRecord& record);

private:
    using Slot = std::function<void()> TweenRecord::*;

    // Runs one callback slot; false when the record died meanwhile.
    bool Fire(TweenRecord& record, Slot slot);
    // Sets the record's clock to `position` and starts it once its delay is
    // over; false while it still waits or when it died starting.
    bool MoveClock(TweenRecord& record, double position, bool runCallbacks);
    bool Start(TweenRecord& record, bool runCallbacks);
    int LoopsReached(const TweenRecord& record, double elapsed) const;
    // Ends the current loop; false when the record is finished or dead.
    bool EndLoop(TweenRecord& record);
    void Finish(TweenRecord& record);
    // Writes the value at `fraction` of time through loop `loop`.
    void Apply(TweenRecord& record, int loop, double fraction);
    float Eased(const TweenRecord& record, float t) const;
    // Jumps a nested record to `position` with no callbacks but update: for
    // rewinds and backward passes, where only the values matter.
    void Goto(TweenRecord& record, double position);

    // Sequences. A pass is one loop of the timeline; odd YOYO passes run backwards.
    bool IsBackwardPass(const TweenRecord& sequence, int loop) const;
    bool MovePass(TweenRecord& sequence, int loop, double timeInPass);
    bool PlayForward(TweenRecord& sequence, double to);
    void PlaceAt(TweenRecord& sequence, double to);
    void BeginPass(TweenRecord& sequence, int loop);
    // A child that may still be played: live, and killed here if its link died.
    bool Usable(TweenRecord& child);

    TweenPool& pool_;
};

} // namespace engine

/*
 * Builds a timeline on the sequence's record, where two marks say what goes where: `cursor`, the
 * end of what is there so far, and `lastStart`, the start of the tween added last. The public
 * methods choose a time and hand over to Add or AddCallback, which store the item and grow the
 * duration. Building must end before the sequence starts or is nested, because its length and item
 * order are relied on from then on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Assert.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

void CheckBuildable(const TweenRecord& sequence) {
    FRUTTY_ASSERT(!sequence.started, "build a sequence before its first Update");
    FRUTTY_ASSERT(sequence.state != TweenState::NESTED,
                  "finish building a sequence before adding it to another");
}

} // namespace

// After a 1 s tween is appended to an empty sequence, joining one of 2 s puts it at 0 and moves
// the cursor to 2, so the next append starts at 2.
Sequence& Sequence::Append(Tween tween) {
    if (const TweenRecord* sequence = Record()) {
        Add(sequence->cursor, tween);
    } else {
        tween.Kill();
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (const TweenRecord* sequence = Record()) {
        Add(sequence->lastStart, tween);
    } else {
        tween.Kill();
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    if (Record()) {
        Add(std::max(seconds, 0.0f), tween);
    } else {
        // A dead sequence must not leave its would-be parts running on their own.
        tween.Kill();
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRecord* sequence = Record()) {
        CheckBuildable(*sequence);
        // A negative interval counts as 0, so the cursor cannot move back. `lastStart` stays, so a
        // later Join lines up with the last tween, not with the gap.
        sequence->cursor += std::max(seconds, 0.0f);
        sequence->duration = sequence->cursor;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const TweenRecord* sequence = Record()) {
        AddCallback(sequence->cursor, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    AddCallback(std::max(seconds, 0.0f), std::move(callback));
    return *this;
}

void Sequence::Add(double at, Tween tween) {
    TweenRecord* sequence = Record();
    TweenRecord* child = tween.Record();
    if (!sequence || !child) {
        return;
    }
    CheckBuildable(*sequence);
    FRUTTY_ASSERT(tween.facility_ == facility_, "a sequence holds tweens of its own facility only");
    FRUTTY_ASSERT(child != sequence, "a sequence cannot contain itself");
    FRUTTY_ASSERT(child->state == TweenState::ACTIVE, "a tween can be in one sequence only");
    FRUTTY_ASSERT(!child->started && child->position == 0.0,
                  "add tweens to a sequence right after creating them, before an Update");
    FRUTTY_ASSERT(child->loops >= 0, "a tween that loops forever cannot go in a sequence");

    SequenceItem item;
    item.at = at;
    // Includes the delay and the loops, which is why an endless tween is refused above.
    item.length = child->FullLength();
    item.child = child->self;
    item.generation = child->generation;
    item.order = static_cast<uint32_t>(sequence->items.size());
    sequence->items.push_back(std::move(item));
    Facility()->pool_->Nest(*child, *sequence);
    sequence->lastStart = at;
    // An insert that ends early must not shorten the timeline: 1 s placed at 0.5 with the cursor
    // at 3 leaves it at 3.
    sequence->cursor = std::max(sequence->cursor, at + child->FullLength());
    sequence->duration = sequence->cursor;
}

void Sequence::AddCallback(double at, std::function<void()> callback) {
    TweenRecord* sequence = Record();
    if (!sequence) {
        return;
    }
    CheckBuildable(*sequence);
    SequenceItem item;
    item.at = at;
    item.callback = std::move(callback);
    // Breaks ties when the player sorts the items, so those at the same time run in the order
    // added.
    item.order = static_cast<uint32_t>(sequence->items.size());
    sequence->items.push_back(std::move(item));
    sequence->cursor = std::max(sequence->cursor, at);
    sequence->duration = sequence->cursor;
}

} // namespace engine

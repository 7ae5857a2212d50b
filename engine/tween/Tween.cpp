/*
 * Turns a handle of facility, index and generation into the live record behind it and reads or
 * writes that record's fields. The calls resolve afresh through Record, so no pointer is kept
 * between them and a stale handle falls through the null check to a neutral result. Settings wait
 * on the record for the player to use; killing and completing go through the facility. Pausing,
 * playing, killing and completing assert that no sequence holds the tween.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Assert.h"
#include "engine/tween/Curve.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

namespace engine {

// Generation 0 is what a default-made handle carries, so it is answered without a lookup.
Tweens* Tween::Facility() const {
    return generation_ == 0 ? nullptr : Tweens::Find(facility_);
}

TweenRecord* Tween::Record() const {
    Tweens* tweens = Facility();
    return tweens ? tweens->pool_->Resolve(index_, generation_) : nullptr;
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    TweenRecord* record = Record();
    if (!record) {
        return false;
    }
    // Children die with their sequence, so the parent chain is live.
    TweenPool& pool = *Facility()->pool_;
    // A sequence may sit inside another, so this climbs to the outermost one, whose flag is the
    // one Pause and Play may change.
    while (record->state == TweenState::NESTED) {
        record = &pool.At(record->parent);
    }
    return record->playing;
}

Tween& Tween::SetEase(Ease ease, float overshoot, int flashes) {
    if (TweenRecord* record = Record()) {
        FRUTTY_ASSERT(record->kind != TweenKind::SEQUENCE,
                      "a sequence runs linearly: ease the tweens inside it");
        record->ease = ease;
        record->overshoot = overshoot;
        record->flashes = flashes;
        // The easing set last wins: with the flag left on, a curve given earlier would still be
        // used.
        record->useCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
    if (TweenRecord* record = Record()) {
        FRUTTY_ASSERT(record->kind != TweenKind::SEQUENCE,
                      "a sequence runs linearly: ease the tweens inside it");
        record->curve = curve;
        record->useCurve = true;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* record = Record()) {
        // The sequence took the full length, delay included, when the tween was added; a later
        // change would no longer match its slot.
        FRUTTY_ASSERT(record->state != TweenState::NESTED,
                      "set a tween's delay before adding it to a sequence");
        FRUTTY_ASSERT(!record->started, "set the delay before the tween's first Update");
        record->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* record = Record()) {
        FRUTTY_ASSERT(record->state != TweenState::NESTED,
                      "set a tween's loops before adding it to a sequence");
        // -5 becomes -1, 0 becomes 1 and 3 stays 3, so the player can test `loops < 0` for endless
        // and otherwise count on at least one loop.
        record->loops = loops < 0 ? -1 : std::max(loops, 1);
        record->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* record = Record()) {
        // The player adds the start value to the end value once, at the start, so a flag set later
        // would have no effect.
        FRUTTY_ASSERT(!record->started, "make a tween relative before its first Update");
        record->relative = relative;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenRecord* record = Record()) {
        record->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetLink(Lifetime life) {
    if (TweenRecord* record = Record()) {
        record->link = std::move(life);
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenRecord* record = Record()) {
        record->target = target;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenRecord* record = Record()) {
        // When a callback sets its own slot while it runs, the new one stays: the player puts the
        // old one back only if the slot is still empty.
        record->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* record = Record()) {
        record->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenRecord* record = Record()) {
        record->onStepComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* record = Record()) {
        record->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenRecord* record = Record()) {
        record->onKill = std::move(callback);
    }
    return *this;
}

void Tween::Pause() {
    if (TweenRecord* record = Record()) {
        FRUTTY_ASSERT(record->state == TweenState::ACTIVE, "pause the sequence that holds this tween");
        record->playing = false;
    }
}

void Tween::Play() {
    if (TweenRecord* record = Record()) {
        FRUTTY_ASSERT(record->state == TweenState::ACTIVE, "play the sequence that holds this tween");
        record->playing = true;
    }
}

void Tween::Kill(bool complete) {
    if (TweenRecord* record = Record()) {
        FRUTTY_ASSERT(record->state == TweenState::ACTIVE, "kill the sequence that holds this tween");
        Facility()->Kill(*record, complete);
    }
}

void Tween::Complete() {
    if (TweenRecord* record = Record()) {
        FRUTTY_ASSERT(record->state == TweenState::ACTIVE, "complete the sequence that holds this tween");
        Facility()->Complete(*record);
    }
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* record = Record();
    if (!record) {
        return 0.0f;
    }
    return static_cast<float>(includeLoops ? record->FullLength() : record->duration);
}

float Tween::Elapsed() const {
    const TweenRecord* record = Record();
    // The position includes the wait: with a delay of 0.5, position 0.2 gives 0 and position 2.0
    // gives 1.5.
    return record ? static_cast<float>(std::max(0.0, record->position - record->delay)) : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* record = Record();
    return record ? record->completedLoops : 0;
}

} // namespace engine

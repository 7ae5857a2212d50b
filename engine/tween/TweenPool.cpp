/*
 * Keeps tween records in numbered slots and recycles them. Acquire takes a slot from the free list
 * or grows the storage, MarkDead retires a record but leaves its contents in place, and Compact
 * later empties the dead slots and frees them. The generation survives reuse, so Resolve can tell
 * an old handle from the record now at its index.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenRecord& TweenPool::Acquire() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back().self = index;
    }
    TweenRecord& record = records_[index];
    record.state = TweenState::ACTIVE;
    topLevel_.push_back(index);
    ++activeCount_;
    return record;
}

TweenRecord* TweenPool::Resolve(uint32_t index, uint32_t generation) {
    if (index >= records_.size()) {
        return nullptr;
    }
    TweenRecord& record = records_[index];
    return record.generation == generation && record.Live() ? &record : nullptr;
}

void TweenPool::Nest(TweenRecord& record, const TweenRecord& sequence) {
    // Only a top-level record is counted, so nesting one that is already nested does not lower the
    // count again.
    if (record.state == TweenState::ACTIVE) {
        --activeCount_;
    }
    record.state = TweenState::NESTED;
    record.parent = sequence.self;
}

void TweenPool::MarkDead(TweenRecord& record) {
    // Lets a record enter dead_ only once per life; a second entry would free its index twice and
    // give one slot to two tweens.
    if (!record.Live()) {
        return;
    }
    if (record.state == TweenState::ACTIVE) {
        --activeCount_;
    }
    record.state = TweenState::DEAD;
    // Generation 0 is what empty handles carry: never hand it out.
    if (++record.generation == 0) {
        record.generation = 1;
    }
    dead_.push_back(record.self);
    for (const SequenceItem& item : record.items) {
        // A child killed earlier on its own has a newer generation, so whatever now uses its slot
        // is left alone.
        if (item.child != SequenceItem::NO_CHILD && records_[item.child].generation == item.generation) {
            MarkDead(records_[item.child]);
        }
    }
}

void TweenPool::Compact() {
    // Dead indices must leave the list before their slots are reused: Acquire appends the index
    // again, and a leftover entry would list the new record twice.
    std::erase_if(topLevel_, [this](uint32_t index) { return records_[index].state != TweenState::ACTIVE; });
    for (uint32_t index : dead_) {
        Release(records_[index]);
        free_.push_back(index);
    }
    dead_.clear();
}

void TweenPool::Release(TweenRecord& record) {
    // Reset everything but keep the buffers, so a busy game stops allocating
    // once the pool has grown to its working size.
    const uint32_t self = record.self;
    const uint32_t generation = record.generation;
    std::vector<SequenceItem> items = std::move(record.items);
    std::vector<glm::vec3> waypoints = std::move(record.waypoints);
    Curve curve = std::move(record.curve);
    CatmullRomPath path = std::move(record.path);
    items.clear();
    waypoints.clear();
    curve.Clear();
    record = TweenRecord{};
    record.self = self;
    record.generation = generation;
    record.items = std::move(items);
    record.waypoints = std::move(waypoints);
    record.curve = std::move(curve);
    record.path = std::move(path);
}

} // namespace engine

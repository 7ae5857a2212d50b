#pragma once

#include "engine/tween/TweenRecord.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// Storage of tween records. Records never move (a deque), so references stay
// valid while callbacks create tweens; a killed record keeps its storage until
// Compact, so nothing a running callback uses is ever destroyed under it. The
// generation changes at the kill, so handles read inactive at once.
class TweenPool {
public:
    // A fresh record, ACTIVE, appended to the top-level list.
    TweenRecord& Acquire();
    TweenRecord& At(uint32_t index) { return records_[index]; }
    // The live record with that generation, or null.
    TweenRecord* Resolve(uint32_t index, uint32_t generation);

    // Takes a top-level record into a sequence.
    void Nest(TweenRecord& record, const TweenRecord& sequence);
    // Kills a record and, for a sequence, everything in it. Runs nothing.
    void MarkDead(TweenRecord& record);

    // Top-level records in creation order; may hold dead and nested ones until Compact.
    size_t TopLevelCount() const { return topLevel_.size(); }
    uint32_t TopLevelAt(size_t i) const { return topLevel_[i]; }
    // Drops dead and nested records from the top-level list and frees dead
    // records. Call only when no callback is running.
    void Compact();
    // Live top-level records.
    int ActiveCount() const { return activeCount_; }

private:
    void Release(TweenRecord& record);

    std::deque<TweenRecord> records_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> topLevel_;
    std::vector<uint32_t> dead_;
    int activeCount_ = 0;
};

} // namespace engine

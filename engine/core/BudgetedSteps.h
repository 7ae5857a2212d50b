#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace engine {

// Work done ahead of use in the spare time of frames, a step at a time: a step
// is taken only while one as long as the last still fits in the frame's
// budget. A step's time is counted at most as the first guess, so that one
// long step (a busy machine) does not hold back the rest for good.
class BudgetedSteps {
public:
    BudgetedSteps(size_t count, double guessMs) : count_(count), guessMs_(guessMs), lastMs_(guessMs) {}

    bool Done() const { return next_ >= count_; }
    // Whether a step could be taken in `budgetMs` at all: callers skip their
    // own set-up when not.
    bool Fits(double budgetMs) const { return !Done() && budgetMs >= lastMs_; }

    // Runs step(index) for the next steps while they fit in `budgetMs`,
    // counted from `start`; true while steps remain.
    template <class Step>
    bool Run(std::chrono::steady_clock::time_point start, double budgetMs, Step&& step) {
        const auto elapsed = [&start] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        };
        while (!Done() && elapsed() + lastMs_ <= budgetMs) {
            const double stepStart = elapsed();
            step(next_++);
            lastMs_ = std::min(elapsed() - stepStart, guessMs_);
        }
        return !Done();
    }

private:
    size_t count_;
    double guessMs_;
    double lastMs_;
    size_t next_ = 0;
};

} // namespace engine

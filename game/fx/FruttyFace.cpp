/*
 * Fires the animator trigger named after the chosen expression, once at start; a later change of
 * the field triggers nothing by itself.
 */
#include "game/fx/FruttyFace.h"

#include "engine/animation/Animator.h"

#include <array>

namespace game {

std::string FruttyFace::ToString(Expression expression) {
    static constexpr std::array<const char*, 12> NAMES{"DEFAULT", "CONFUSED", "CHEERFUL", "ANGRY",
                                                       "SMILE",   "SHOCKED",  "LAUGH",    "EXCITED",
                                                       "SMUG",    "WACKY",    "HAPPY",    "SAD"};
    // A negative value turns into a huge size_t, so the single upper-bound test rejects it too.
    const auto index = static_cast<size_t>(expression);
    return index < NAMES.size() ? NAMES[index] : "UNKNOWN";
}

void FruttyFace::OnStart() {
    if (expression != Expression::DEFAULT && faceAnimator) {
        faceAnimator->SetTrigger(ToString(expression));
    }
}

} // namespace game

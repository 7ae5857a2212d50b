#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
}

namespace game {

// The face of a frutty model: its own small animator (eyes, brows, mouth)
// shows an expression. Previews that show no face deactivate the animator's
// object and disable this component.
class FruttyFace : public engine::Component {
public:
    // Each member but DEFAULT names a trigger of the face's animator.
    enum class Expression {
        DEFAULT = 0,
        CONFUSED = 1,
        CHEERFUL = 2,
        ANGRY = 3,
        SMILE = 4,
        SHOCKED = 5,
        LAUGH = 6,
        EXCITED = 7,
        SMUG = 8,
        WACKY = 9,
        HAPPY = 10,
        SAD = 11,
    };

    // Designer settings.
    engine::Ref<engine::Animator> faceAnimator;
    Expression expression = Expression::DEFAULT;

    // Member names ("CONFUSED"); "UNKNOWN" for a value that names no member.
    static std::string ToString(Expression expression);

protected:
    // Before the first frame: a face that is not DEFAULT fires its expression's trigger.
    void OnStart() override;
};

} // namespace game

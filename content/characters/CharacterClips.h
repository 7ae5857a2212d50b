#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>

namespace content {

// The character's keyframed motions, one clip per animator state. Every
// call builds a new clip; the animator controller builds them once.
struct CharacterClips {
    static std::shared_ptr<engine::AnimationClip> Idle();     // breathing stance, loops
    static std::shared_ptr<engine::AnimationClip> Draw();     // reach back, bring the frutty up
    static std::shared_ptr<engine::AnimationClip> Aiming();   // frutty cocked behind the head, loops
    static std::shared_ptr<engine::AnimationClip> Throwing(); // wind-up, release at 0.455 s, follow-through
    static std::shared_ptr<engine::AnimationClip> Dodge();    // duck and cover
    static std::shared_ptr<engine::AnimationClip> Run();      // loops
    static std::shared_ptr<engine::AnimationClip> Jump();     // ends in the landing crouch
    static std::shared_ptr<engine::AnimationClip> QuestWin(); // hops with both fists up, loops
    static std::shared_ptr<engine::AnimationClip> FallBackwards(); // down on the back, then up again
    static std::shared_ptr<engine::AnimationClip> FallForward();   // down on the face, then up again
    // The nine dances, index 0 for DANCE1; all loop.
    static constexpr int DANCE_COUNT = 9;
    static std::shared_ptr<engine::AnimationClip> Dance(int index);

    // Seconds into the throw at which the frutty leaves the hand (the
    // fighters release it 0.455 s after setting the trigger).
    static constexpr float RELEASE_TIME = 0.455f;
};

} // namespace content
